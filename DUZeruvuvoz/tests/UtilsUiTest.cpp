// The utility class's text-field cut, image fill and audio session.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Utils/Utils.h"
#include "platform/device/speech/AudioSession.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

namespace {

TEST(UtilsUi, TextFieldsAreCutByWeight) {
    struct Case {
        const char* text;
        std::int32_t limit;
        const char* cut;
    } cases[] = {{"ab12", 3, "ab"}, {"abc", 3, "abc"}, {"王a", 1, ""}, {"a王b", 3, "a王"}};
    for (const auto& c : cases) {
        platform::TextField field;
        field.setText(c.text);
        Utils::getTextFieldLengthWithLength(field, c.limit);
        EXPECT_EQ(field.text(), c.cut) << c.text;
    }
}

TEST(UtilsUi, ImagesFillTheirTargetSize) {
    auto image = platform::Image::imageWithColor(platform::Color::rgb(255, 0, 0), platform::Size{10, 20});
    auto filled = Utils::imageFillsize(image, platform::Size{30, 30});
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->size().width, 30);
    EXPECT_EQ(filled->size().height, 30);
    auto same = Utils::imageByScalingAndCroppingForSizeAndSourceImage(platform::Size{10, 20}, image);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->size().height, 20);
    EXPECT_FALSE(Utils::imageFillsize(nullptr, platform::Size{1, 1}));
}

TEST(UtilsUi, TheAudioSessionIsResetToAmbientAndActive) {
    auto& session = platform::AudioSession::sharedInstance();
    session.setCategory(platform::AudioSessionCategory::Playback);
    session.setActive(false);
    Utils::resetAudioSession();
    EXPECT_EQ(session.category(), platform::AudioSessionCategory::Ambient);
    EXPECT_TRUE(session.isActive());
    session.setActive(false);
    session.setCategory(platform::AudioSessionCategory::SoloAmbient);
}

}  // namespace

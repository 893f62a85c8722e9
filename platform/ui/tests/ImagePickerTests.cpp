/*
 * Drives the image picker through its whole life: it is presented from a host controller, answered
 * by a direct pick, a result set in advance or a cancel, and then dismissed. Answers end up in a
 * recording delegate, which closes the picker itself. The sources, the next result, the list of
 * presentations and the camera setting are shared by all pickers, so the tests reset them or put
 * the old values back. What must hold for a presentation, such as its source type or the next
 * result, is set before the picker is presented.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// Stores each answer and then dismisses the picker, so after a pick the tests can expect the host
// to present nothing.
class Picks : public ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                            const ImagePickerMediaInfo& info) override {
        picked.push_back(info);
        picker.dismissViewControllerAnimatedCompletion(false);
    }
    std::vector<ImagePickerMediaInfo> picked;
};

class ImagePicker : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host = std::make_shared<ViewController>();
        // The host has to be on the window and settled before it presents anything.
        window->setRootViewController(host);
        settle();
    }
    // Presents without animation and settles, so the page can be searched as soon as this returns.
    // Setting the source type throws if that source is not available, so a camera test needs the
    // setting turned on first.
    std::shared_ptr<ImagePickerController> present(ImagePickerControllerSourceType source) {
        auto picker = std::make_shared<ImagePickerController>();
        picker->setSourceType(source);
        picker->setDelegate(picks);
        host->presentViewControllerAnimatedCompletion(picker, false);
        settle();
        return picker;
    }
    std::shared_ptr<ViewController> host;
    // One recorder serves all pickers of a test, so `picked` grows from one presentation to the
    // next.
    std::shared_ptr<Picks> picks = std::make_shared<Picks>();
};

TEST_F(ImagePicker, TheUsersPickReachesTheDelegateOncePerPresentation) {
    auto picker = present(ImagePickerControllerSourceType::PhotoLibrary);
    EXPECT_TRUE(Driver().findByText("照片"));
    auto image = Image::imageWithColor(Color::black(), {40, 30});
    EXPECT_TRUE(picker->pickImage(image, "assets-library://asset/asset.PNG?id=7&ext=PNG"));
    // The picker has its answer already. The second pick is refused even before the dismissal has
    // settled, and the delegate hears nothing of it.
    EXPECT_FALSE(picker->pickImage(image, "again"));
    settle();
    ASSERT_EQ(picks->picked.size(), 1u);
    EXPECT_EQ(picks->picked[0].originalImage, image);
    EXPECT_EQ(picks->picked[0].referenceURL, "assets-library://asset/asset.PNG?id=7&ext=PNG");
    // The description gives the picture's size, 40 by 30 here.
    EXPECT_NE(picks->picked[0].description().find("40x30"), std::string::npos);
    EXPECT_FALSE(host->presentedViewController());

    // A camera shot has no library address; cancelling dismisses the picker by default.
    auto camera = present(ImagePickerControllerSourceType::Camera);
    EXPECT_TRUE(camera->pickImage(image, "ignored"));
    // The address passed in with the camera shot is dropped, so the optional holds nothing.
    EXPECT_FALSE(picks->picked.back().referenceURL);
    // No delegate is set here, so the dismissal has to come from the picker itself.
    auto plain = std::make_shared<ImagePickerController>();
    host->presentViewControllerAnimatedCompletion(plain, false);
    settle();
    ASSERT_TRUE(Driver().tapText("取消"));
    settle();
    EXPECT_FALSE(host->presentedViewController());
}

TEST_F(ImagePicker, TheCameraIsThereOnlyWhenTheSettingSaysSo) {
    // The settings are shared by the whole process; the old value goes back at the end so that
    // later tests see it.
    auto previous = Settings::shared().value("device.camera_available");
    Settings::shared().set("device.camera_available", false);
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::PhotoLibrary));
    ImagePickerController picker;
    EXPECT_THROW(picker.setSourceType(ImagePickerControllerSourceType::Camera), Exception);
    // The refused source must leave no trace: the picker still has the type it started with.
    EXPECT_EQ(picker.sourceType(), ImagePickerControllerSourceType::PhotoLibrary);
    Settings::shared().set("device.camera_available", previous);
}

TEST_F(ImagePicker, TheAnswerSetForTheNextPresentationComesOnceItAppeared) {
    // Clears the presentations recorded by earlier tests, as the indices checked at the end count
    // from the first one made here.
    ImagePickerController::reset();
    auto original = Image::imageWithColor(Color::black(), {40, 30});
    auto edited = Image::imageWithColor(Color::white(), {30, 30});
    struct Case {
        bool editing;
        std::shared_ptr<Image> edited;  // what the user's edit gave, if anything
        std::shared_ptr<Image> expected;
    };
    // With editing off, a given edit is dropped; with editing on and no edit, the original stands
    // in for the edited image; with both, the edit itself arrives.
    for (const Case& c : {Case{false, edited, nullptr}, Case{true, nullptr, original}, Case{true, edited, edited}}) {
        auto next = ImagePickerResult::image(original, "assets-library://asset/asset.JPG?id=A1&ext=JPG");
        next.info.editedImage = c.edited;
        // Has to come before the presentation that it is meant to answer.
        ImagePickerController::setNextResult(next);
        auto picker = std::make_shared<ImagePickerController>();
        picker->setAllowsEditing(c.editing);
        picker->setDelegate(picks);
        host->presentViewControllerAnimatedCompletion(picker, true);
        // The answer comes after the picker has appeared, and this time with animation, so a
        // single settle may not be enough. Both the answer and the dismissal are awaited, or the
        // next pass could present while this picker is still up.
        ASSERT_TRUE(platform::testing::waitFor([&] {
            settle();
            return picker->isAnswered() && !host->presentedViewController();
        }));
        EXPECT_EQ(picks->picked.back().originalImage, original);
        EXPECT_EQ(picks->picked.back().editedImage, c.expected) << c.editing;
    }
    EXPECT_EQ(picks->picked.size(), 3u);

    // A movie's media type reaches the delegate; a set cancel dismisses; nothing is left for the next one.
    auto movie = ImagePickerResult::image(nullptr, "assets-library://asset/asset.MOV?id=B2&ext=MOV");
    movie.info.mediaType = ImagePickerMediaTypeMovie;
    ImagePickerController::setNextResult(movie);
    present(ImagePickerControllerSourceType::PhotoLibrary);
    // Three picks came from the loop, so the movie is the fourth.
    ASSERT_TRUE(platform::testing::waitFor([&] { return picks->picked.size() == 4; }));
    EXPECT_EQ(picks->picked.back().mediaType, "public.movie");
    settle();
    ImagePickerController::setNextResult(ImagePickerResult::cancel());
    present(ImagePickerControllerSourceType::SavedPhotosAlbum);
    ASSERT_TRUE(platform::testing::waitFor([&] {
        settle();
        return !host->presentedViewController();
    }));
    // The cancel was used up by the presentation before, so this picker stays open without an
    // answer.
    auto unanswered = present(ImagePickerControllerSourceType::PhotoLibrary);
    settle();
    EXPECT_FALSE(unanswered->isAnswered());

    const auto shown = ImagePickerController::presentations();
    // Three from the loop, then the movie, the cancel and the unanswered one. Index 2 is the last
    // loop case, with editing on, and index 4 is the cancelled picker from the saved photos.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_FALSE(shown[0].allowsEditing);
    EXPECT_TRUE(shown[2].allowsEditing);
    EXPECT_EQ(shown[4].sourceType, ImagePickerControllerSourceType::SavedPhotosAlbum);
    ImagePickerController::reset();
    EXPECT_TRUE(ImagePickerController::presentations().empty());
}

// An album without pictures, or sources without a camera, say why the page is
// empty; with a picture, its row shows and no such word.
TEST_F(ImagePicker, AnEmptyLibraryOrAMissingCameraSaysSo) {
    // The sources are shared by all pickers, so they are kept here and set again at the end.
    const ImagePickerSources kept = ImagePickerController::sources();
    struct Case {
        const char* what;
        ImagePickerSources sources;
        ImagePickerControllerSourceType type;
        const char* shows;
        const char* hides;
    } cases[] = {
        {"no photos", {[] { return std::vector<ImagePickerLibraryPhoto>{}; }, nullptr},
         ImagePickerControllerSourceType::PhotoLibrary, "无照片或视频", "照片1"},
        {"no library source", {}, ImagePickerControllerSourceType::SavedPhotosAlbum, "无照片或视频", "照片1"},
        {"one photo", {[] { return std::vector<ImagePickerLibraryPhoto>{{"照片1", "assets-library://1", nullptr}}; }, nullptr},
         ImagePickerControllerSourceType::PhotoLibrary, "照片1", "无照片或视频"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before presenting, so that the page is built from this case's sources.
        ImagePickerController::setSources(c.sources);
        auto picker = present(c.type);
        Driver driver;
        EXPECT_TRUE(driver.findByText(c.shows)) << driver.outline();
        EXPECT_FALSE(driver.findByText(c.hides));
        // Nothing was picked, so the delegate does not close the picker; it has to go before the
        // next case presents its own.
        picker->dismissViewControllerAnimatedCompletion(false);
        settle();
    }
    auto previous = Settings::shared().value("device.camera_available");
    // The setting lets the camera be chosen as a source, while the empty sources provide no
    // camera. That pair leads to the page with the message instead of an exception from
    // setSourceType.
    Settings::shared().set("device.camera_available", true);
    ImagePickerController::setSources({});
    auto camera = present(ImagePickerControllerSourceType::Camera);
    EXPECT_TRUE(Driver().findByText("相机不可用"));
    EXPECT_FALSE(Driver().findByText("拍摄"));
    camera->dismissViewControllerAnimatedCompletion(false);
    settle();
    Settings::shared().set("device.camera_available", previous);
    ImagePickerController::setSources(kept);
}

}  // namespace

#include <gtest/gtest.h>

#include "TelvixLibrary/LRLAVPlayer/LRLLightView.h"
#include "TelvixLibrary/LRLAVPlayer/TimeSheetView.h"
#include "TelvixLibrary/live/TVDataProvider.h"
#include "TelvixLibrary/live/TVListCell.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Label.h"
#include "sandbox/iptv/IptvStandIn.h"

using namespace platform;
using sandbox::IptvStandIn;

namespace {

// Holds a cell and a station that are built anew for each test. The station is shared with the
// cell, so the tests can change its stored line and date directly and bind it again.
class TelvixStationCellTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        telvixtest::trustSandbox();
        server.start();
        Settings::shared().set("telvix.guide_base_url", server.url("/epg/"));
        cell = InterfaceFile::firstObject<TVListCell>(InterfaceFile::loadNibNamedOwner("TVListCell", nullptr),
                                                      "TVListCell");
        station = std::make_shared<TVStation>(TVStation::modelObjectWithDictionary(
            Value{{"uuid", "kestal-1"}, {"channelName", "Kestal卫视"}, {"logo", server.url("/images/startup.jpg")}}));
    }
    void TearDown() override {
        RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        Settings::shared().clearOverrides();
        UiTest::TearDown();
    }
    std::size_t asked() const { return server.decoded(IptvStandIn::kProgramPath).size(); }

    IptvStandIn server;
    std::shared_ptr<TVListCell> cell;
    std::shared_ptr<TVStation> station;
};

// 09:05 today on the device's clock, as seconds since 1970.
long long nineOhFive() {
    auto c = Calendar::current();
    // Copying year, month and day leaves the finer units unset; hour and minute are then filled
    // in, so the moment falls on today's date wherever the test runs.
    auto today = c.componentsFromDate(CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day, Date::now());
    today.hour = 9;
    today.minute = 5;
    return static_cast<long long>(c.dateFromComponents(today)->timeIntervalSince1970());
}

}  // namespace

TEST_F(TelvixStationCellTest, TheLineOnAirIsAskedForAndKeptInTheStationForAMinute) {
    // The reply carries a time in seconds and a title. The cell joins them as hour, minute and
    // title, with no leading zero on the hour: "9:05", not "09:05".
    server.setReply(IptvStandIn::kProgramPath, Value{{"usable", 1}, {"startTime", nineOhFive()}, {"programName", "早间新闻"}});
    ASSERT_TRUE(cell->nameLabel && cell->currentPlayLabel && cell->thumbnailImageView && cell->channelImageView);
    cell->setTvStation(station);
    // No picture named after the station: the logo and the name show.
    EXPECT_FALSE(cell->thumbnailImageView->isHidden());
    EXPECT_FALSE(cell->nameLabel->isHidden());
    EXPECT_TRUE(cell->channelImageView->isHidden());
    EXPECT_EQ(cell->nameLabel->text(), "Kestal卫视");
    ASSERT_TRUE(telvixtest::waitFor([&] { return cell->currentPlayLabel->text() == "9:05 早间新闻"; }));
    EXPECT_EQ(station->onplay, "9:05 早间新闻");
    EXPECT_EQ(asked(), 1u);

    // An age of 59 seconds still counts as fresh and 60 does not. Moving the stored date back
    // tests both sides of the limit without waiting a minute.
    station->onPlayGotDate = Date::now() - 59;
    cell->setTvStation(station);
    EXPECT_EQ(asked(), 1u);
    station->onPlayGotDate = Date::now() - 60;
    cell->setTvStation(station);
    ASSERT_TRUE(telvixtest::waitFor([&] { return asked() == 2; }));
}

TEST_F(TelvixStationCellTest, AnUnusableRecordChangesNothing) {
    station->onplay = "8:00 旧节目";
    // This first call comes before the cell has a station, so the handler must cope with none. The
    // number 0 here and the string "0" below both mark a record as unusable.
    cell->p_handleCurrentProgram(Value{{"usable", 0}, {"startTime", 0}, {"programName", "x"}});
    cell->setTvStation(station);
    cell->p_handleCurrentProgram(Value{{"usable", "0"}, {"programName", "x"}});
    EXPECT_EQ(cell->currentPlayLabel->text(), "8:00 旧节目");
    EXPECT_EQ(station->onplay, "8:00 旧节目");
    // The date stays empty after unusable records, so the station does not pass for freshly asked.
    EXPECT_FALSE(station->onPlayGotDate);
    EXPECT_EQ(TVListCell::p_getTimeString(Value{{"usable", 0}}), "");
    // A record without "usable" counts as usable.
    cell->p_handleCurrentProgram(Value{{"startTime", nineOhFive()}, {"programName", "午间"}});
    EXPECT_EQ(station->onplay, "9:05 午间");
}

TEST(TelvixTimeSheetTest, TheSeekOverlayBindsItsTwoOutlets) {
    auto owner = std::make_shared<int>(0);
    auto sheet = InterfaceFile::firstObject<TimeSheetView>(InterfaceFile::loadNibNamedOwner("TimeSheetView", owner),
                                                           "TimeSheetView");
    EXPECT_TRUE(sheet->isHidden());
    // The outlets are weak references; they lock because the loaded sheet keeps its subviews
    // alive.
    ASSERT_TRUE(sheet->sheetStateImageView.lock());
    ASSERT_TRUE(sheet->sheetTimeLabel.lock());
    EXPECT_EQ(sheet->sheetTimeLabel.lock()->text(), "00:00/00:00");
}

TEST(TelvixLightViewTest, SixteenSegmentsLitFromTheLeft) {
    auto owner = std::make_shared<int>(0);
    auto light = InterfaceFile::lastObject<LRLLightView>(InterfaceFile::loadNibNamedOwner("LRLLightView", owner),
                                                         "LRLLightView");
    ASSERT_EQ(light->lightViewArr.size(), 16u);
    auto strip = light->lightBackView.lock();
    ASSERT_TRUE(strip);
    // One point apart and one point inside the strip.
    EXPECT_EQ(light->lightViewArr[0]->frame().x(), 1);
    // The right edge of the last segment lies one point short of the strip's own right edge, which
    // mirrors the one point at the left.
    EXPECT_DOUBLE_EQ(light->lightViewArr[15]->frame().x() + light->lightViewArr[15]->frame().width(),
                     strip->bounds().width() - 1);
    auto litCount = [&] {
        int n = 0;
        for (auto& s : light->lightViewArr) n += s->backgroundColor() == Color::white() ? 1 : 0;
        return n;
    };
    // The count is the value times 16, rounded down: 0.8 gives 12.8 and lights 12, and 0.06 gives
    // 0.96 and lights none. The rising and falling values also show that segments go dark again.
    for (auto [value, lit] : {std::pair{1.0, 16}, {0.5, 8}, {0.8, 12}, {0.06, 0}}) {
        light->changeLightViewWithValue(value);
        EXPECT_EQ(litCount(), lit) << value;
    }
}

/*
 * Drives the flash sale cell through its phases on a clock set by hand. fill() sets the device
 * time and gives the cell the server time, and pass() moves the clock and the run loop on
 * together. The cell is made once per test and then refilled, so a later fill also checks that
 * nothing of an earlier one remains, such as a timer or a label.
 */
#include <gtest/gtest.h>

#include "app/widgets/EMAsyncImageView.h"
#include "features/merchants/SectionType107TableViewCell.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

using namespace platform;
using merchanttest::item;
using merchanttest::localized;
using merchanttest::section;

namespace {

// The sale item is the one with modelType "1"; it has sort 1 and so comes first. The extra items
// follow with sorts 2, 3 and so on, and go to the strip.
Value sale(const std::string& start, const std::string& end, int extraItems = 2) {
    Value models = Value::array();
    Value header = item(1);
    header["modelType"] = "1";
    header["startTime"] = start;
    header["endTime"] = end;
    models.push_back(header);
    for (int i = 0; i < extraItems; ++i) models.push_back(item(i + 2));
    return section(107, models);
}

class FlashSaleTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        Settings::shared().set("ui.screen_width", 375);
        Screen::mainScreen().reload();
        UiTest::SetUp();
    }
    void TearDown() override {
        // The fixture lets go of the cell before the clock is released and the window torn down.
        cell.reset();
        // Ends the time set by fill(), which would otherwise still hold in the next test.
        Clock::release();
        UiTest::TearDown();
        Settings::shared().clearOverrides();
        Screen::mainScreen().reload();
    }
    // The device clock at `device`, the cell filled with the server time `server`.
    void fill(const Value& record, const std::string& server, const std::string& device) {
        // Set before the fill, so that the cell sees both times as of the same moment. The result
        // is dereferenced, so device must be a readable time.
        Clock::setNow(*SectionType107TableViewCell::getDateFromString(device));
        if (!cell) {
            cell = SectionTypeBaseTableViewCell::make<SectionType107TableViewCell>();
            cell->setFrame(Rect{0, 0, 375, 200});
            window->addSubview(cell);
        }
        cell->updateCellDataWithTimestamp(merchanttest::sectionRead(record), server);
        settle();
    }
    // Both clocks on by whole seconds, one tick at a time.
    void pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves first, so the tick that fires during the wait already reads the new
            // second.
            Clock::advance(1);
            driver.wait(1);
        }
    }
    std::string header(long tag) const {
        auto label = std::dynamic_pointer_cast<Label>(cell->topImageview()->viewWithTag(tag));
        return label ? label->text() : "<none>";
    }
    // Tag 1 is the title; tags 2, 3 and 4 are hours, minutes and seconds.
    std::vector<std::string> boxes() const { return {header(2), header(3), header(4)}; }

    std::shared_ptr<SectionType107TableViewCell> cell;
};

using Texts = std::vector<std::string>;

TEST_F(FlashSaleTest, CountsOnTheServerClockWhateverTheDeviceSays) {
    // The device is an hour ahead of the server.
    fill(sale("20161214100000", "20161214120000"), "20161214083000", "20161214093000");
    EXPECT_EQ(cell->phase(), SectionType107TableViewCell::Phase::BeforeSale);
    EXPECT_EQ(header(1), "10点场");
    // From 08:30 server time to 10:00 is an hour and a half; by the device's 09:30 it would be
    // only half an hour.
    EXPECT_EQ(boxes(), (Texts{"01", "30", "00"}));
    pass(1);
    EXPECT_EQ(boxes(), (Texts{"01", "29", "59"}));
    // The last box ends 2 points from the header's right edge.
    EXPECT_EQ(cell->topImageview()->viewWithTag(4)->frame().maxX(), 375 - 2);
}

TEST_F(FlashSaleTest, TheStartTickOpensTheSaleAndTheEndTickClosesIt) {
    fill(sale("20161214100000", "20161214120000"), "20161214095959", "20161214095959");
    EXPECT_EQ(boxes(), (Texts{"00", "00", "01"}));
    // One tick takes the clock to the start, and the count turns to the two hours until the end.
    pass(1);
    EXPECT_EQ(cell->phase(), SectionType107TableViewCell::Phase::Running);
    EXPECT_EQ(header(1), localized("business_4_from_end"));
    EXPECT_EQ(boxes(), (Texts{"02", "00", "00"}));
    EXPECT_FALSE(cell->hasStartTimer());
    EXPECT_TRUE(cell->hasEndTimer());
    // 7199 seconds pass without a tick and one more with it, 7200 in all. A single tick must close
    // the sale, so the count has to come from the clock and not from the number of ticks.
    Clock::advance(7199);
    pass(1);
    EXPECT_EQ(cell->phase(), SectionType107TableViewCell::Phase::Ended);
    EXPECT_EQ(header(1), localized("business_4_has_end"));
    EXPECT_EQ(header(2), "<none>");
    EXPECT_FALSE(cell->hasEndTimer());
}

TEST_F(FlashSaleTest, HalfASecondStillCountsAndWindowsMayCarryMilliseconds) {
    struct Case {
        const char* start;
        SectionType107TableViewCell::Phase phase;
    };
    // The digits after the seconds are a fraction: with 5000 half a second is left and the sale
    // has not begun, with 4000 it has. A start that is empty or unreadable counts as past.
    for (const Case& c : std::initializer_list<Case>{{"201612141000005000", SectionType107TableViewCell::Phase::BeforeSale},
                                                     {"201612141000004000", SectionType107TableViewCell::Phase::Running},
                                                     {"", SectionType107TableViewCell::Phase::Running},
                                                     {"not a time", SectionType107TableViewCell::Phase::Running}}) {
        fill(sale(c.start, "20161214120000"), "20161214100000", "20161214100000");
        EXPECT_EQ(cell->phase(), c.phase) << c.start;
    }
    // Without an end the sale has ended.
    fill(sale("", ""), "20161214100000", "20161214100000");
    // The missing end decides here, although an empty start alone would leave the sale running.
    EXPECT_EQ(cell->phase(), SectionType107TableViewCell::Phase::Ended);
}

TEST_F(FlashSaleTest, TheTimeBoxes) {
    struct Case {
        long seconds;
        Texts texts;
    };
    // 35999 and 36000 lie on either side of ten hours, where the leading zero goes. 100 hours
    // shows that hours neither wrap into days nor stop at two digits.
    for (const Case& c : std::initializer_list<Case>{{59, {"00", "00", "59"}},
                                                     {9 * 3600, {"09", "00", "00"}},
                                                     {35999, {"09", "59", "59"}},
                                                     {36000, {"10", "00", "00"}},
                                                     {100 * 3600 + 61, {"100", "01", "01"}}})
        EXPECT_EQ(SectionType107TableViewCell::timeTexts(c.seconds), c.texts) << c.seconds;
}

TEST_F(FlashSaleTest, TheStripHoldsTheOtherItemsAndALaterSaleItemStopsTheEarlierTimer) {
    fill(sale("20161214100000", "20161214120000", 0), "20161214090000", "20161214090000");
    EXPECT_TRUE(cell->strip()->subviews().empty());
    EXPECT_EQ(cell->strip()->contentSize().width, 10);  // 20 units

    // A running sale item, then one before its sale: the last decides, and the
    // first one's end timer does not keep ticking beside the start timer.
    Value two = sale("20161214100000", "20161214120000", 1);
    // A copy of the sale item, so it keeps modelType "1"; sort 9 puts it last.
    Value later = two["models"][0];
    later["startTime"] = "20161215100000";
    later["endTime"] = "20161215120000";
    later["sort"] = "9";
    two["models"].push_back(later);
    // At 11:00 the first sale is running and the second is a day away, so each would want a
    // different timer.
    fill(two, "20161214110000", "20161214110000");
    // Three items: the header takes the first, and the later sale item stays in the strip as an
    // entry.
    EXPECT_EQ(cell->strip()->subviews().size(), 2u);
    EXPECT_EQ(cell->phase(), SectionType107TableViewCell::Phase::BeforeSale);
    EXPECT_TRUE(cell->hasStartTimer());
    EXPECT_FALSE(cell->hasEndTimer());

    // Without a sale item the header is a plain picture.
    fill(section(107, Value::array({item(1), item(2)})), "20161214090000", "20161214090000");
    EXPECT_EQ(cell->phase(), SectionType107TableViewCell::Phase::None);
    // The count-down labels of the fills before must be gone from the header.
    EXPECT_TRUE(cell->topImageview()->subviews().empty());
}

TEST_F(FlashSaleTest, ARunningCountDownDoesNotKeepItsCell) {
    fill(sale("20161214100000", "20161214120000"), "20161214090000", "20161214090000");
    ASSERT_TRUE(cell->hasStartTimer());
    std::weak_ptr<SectionType107TableViewCell> weak = cell;
    // The window and the fixture hold the cell; once both let go, only a timer that owned it could
    // keep it alive.
    cell->removeFromSuperview();
    cell.reset();
    EXPECT_TRUE(weak.expired());
    pass(1);  // a tick after the cell went finds nothing to do
}

}  // namespace

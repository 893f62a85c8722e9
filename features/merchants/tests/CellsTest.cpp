/*
 * Fills the section cells with made-up records at a width of 375 points and checks their frames,
 * pictures and reported taps. shown() makes a cell, connects it to the recorder in taps, fills it
 * and puts it in the window. The reported index is an item's place in the list as received, so
 * many records list their sorts out of order to tell it from the place on screen.
 */
#include <gtest/gtest.h>

#include "app/widgets/EMAsyncImageView.h"
#include "features/merchants/SectionType101TableViewCell.h"
#include "features/merchants/SectionType103TableViewCell.h"
#include "features/merchants/SectionType105TableViewCell.h"
#include "features/merchants/SectionType109TableViewCell.h"
#include "features/merchants/SectionType111TableViewCell.h"
#include "features/merchants/SectionType112TableViewCell.h"
#include "features/merchants/SectionType113TableViewCell.h"
#include "features/merchants/SectionType114TableViewCell.h"
#include "features/merchants/SectionType115TableViewCell.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

using namespace platform;
using merchanttest::item;
using merchanttest::section;

namespace {

// Keeps the index and type of each report in order, so back() is the latest tap; a test must have
// caused one before it calls back().
struct Taps : SectionTypeClickDelegate {
    std::vector<std::pair<unsigned long, int>> seen;
    void SectionTypeDidClickedWithTypeWithDict(unsigned long index, int type, const MerchantSection&) override {
        seen.emplace_back(index, type);
    }
};

class CellsTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        // Set and reloaded before the base set-up, so that whatever it sizes from the screen
        // already gets 375.
        Settings::shared().set("ui.screen_width", 375);
        Screen::mainScreen().reload();
        UiTest::SetUp();
        taps = std::make_shared<Taps>();
    }
    void TearDown() override {
        UiTest::TearDown();
        // Cleared only after the base has torn down, then reloaded, or the next suite would
        // inherit the width.
        Settings::shared().clearOverrides();
        Screen::mainScreen().reload();
    }
    // A cell of the type, filled and shown in the window at its row height.
    template <class Cell>
    std::shared_ptr<Cell> shown(const Value& record, double height = 400) {
        auto cell = SectionTypeBaseTableViewCell::make<Cell>();
        cell->setFrame(Rect{0, 0, 375, height});
        // The cell gets a weak reference; the fixture's own member keeps the recorder alive for
        // the whole test.
        cell->setDelegate(std::weak_ptr<SectionTypeClickDelegate>(taps));
        cell->updateCellData(merchanttest::sectionRead(record));
        window->addSubview(cell);
        settle();
        return cell;
    }
    // The numbers are sorts and their order is the order received: {3, 1, 2} puts sort 1 at index
    // 1.
    static Value items(std::initializer_list<int> sorts) {
        Value list = Value::array();
        for (int s : sorts) list.push_back(item(s));
        return list;
    }
    std::shared_ptr<Taps> taps;
};

TEST_F(CellsTest, TheBaseSortsItemsBandsAndBackgroundsAndClearsThemOnReuse) {
    auto cell = shown<SectionType109TableViewCell>(section(109, items({3, 1, 2}), 1, "4"));
    ASSERT_EQ(cell->modelArray().size(), 3u);
    EXPECT_EQ(cell->modelArray()[0].sort(), "1");
    // Two units make a point at this width, so 282 units end at 141, and border "4" gives the band
    // its 10 points.
    EXPECT_EQ(cell->separateView()->frame(), (Rect{0, 141, 375, 10}));  // under the 282-unit content
    ASSERT_TRUE(driver.tap(cell->buttonArray()[0]));
    EXPECT_EQ(taps->seen.back(), (std::pair<unsigned long, int>{1, 109}));  // sort 1 was sent second

    struct Case {
        const char* border;
        double height;
    };
    // Only "1" and "4" give a band; an empty border gives none.
    for (const Case& c : std::initializer_list<Case>{{"1", 5}, {"2", 0}, {"3", 0}, {"4", 10}, {"5", 0}, {"", 0}})
        EXPECT_EQ(SectionTypeBaseTableViewCell::borderHeight(375, c.border), c.height) << c.border;

    Value flagged = section(109, items({1}));
    flagged["backgroundFlag"] = "1";
    // The same cell is filled three times from here: the flag alone shows the background without a
    // URL, the URL then joins it, and a record with neither must undo both.
    cell->updateCellData(merchanttest::sectionRead(flagged));
    EXPECT_FALSE(cell->bacImageview()->isHidden());
    EXPECT_FALSE(cell->bacImageview()->imageUrl());
    flagged["backgroundUrl"] = "https://127.0.0.1:1/bg.png";
    cell->updateCellData(merchanttest::sectionRead(flagged));
    EXPECT_EQ(cell->bacImageview()->imageUrl(), "https://127.0.0.1:1/bg.png");
    cell->updateCellData(merchanttest::sectionRead(section(109, items({1}))));
    EXPECT_TRUE(cell->bacImageview()->isHidden());
    EXPECT_FALSE(cell->bacImageview()->imageUrl());
    // Fewer items than tiles: the rest stay empty.
    EXPECT_TRUE(cell->tileImage(0)->imageUrl());
    // The first fill gave this tile a picture, so this also proves that a refill clears it.
    EXPECT_FALSE(cell->tileImage(1)->imageUrl());
}

TEST_F(CellsTest, FixedTileGeometryOnTheGrid) {
    auto c105 = shown<SectionType105TableViewCell>(section(105, items({1, 2, 3})));
    EXPECT_EQ(c105->contentHeight(), 160);
    // The tiles meet without gaps: 160 + 215 = 375 across, and 80 + 80 = 160 down.
    EXPECT_EQ(c105->buttonArray()[0]->frame(), (Rect{0, 0, 160, 160}));
    EXPECT_EQ(c105->buttonArray()[1]->frame(), (Rect{160, 0, 215, 80}));
    EXPECT_EQ(c105->buttonArray()[2]->frame(), (Rect{160, 80, 215, 80}));

    // The sixth tile's own tag is 5; its picture still shows and its tap reports slot 5.
    auto c111 = shown<SectionType111TableViewCell>(section(111, items({1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(c111->contentHeight(), 265);
    ASSERT_EQ(c111->buttonArray().size(), 6u);
    EXPECT_EQ(c111->buttonArray()[5]->tag(), 5);
    // The default picture tag is 5, the same as this button's own, so the picture carries 6 and a
    // lookup by tag can tell them apart.
    EXPECT_EQ(c111->buttonArray()[5]->viewWithTag(6), c111->tileImage(5));
    EXPECT_EQ(c111->tileImage(5)->imageUrl(), "https://127.0.0.1:1/images/item6.png");
    // Third column and second row of 112-point tiles: the right edge is 374 of 375 and the bottom
    // 264 of 265.
    EXPECT_EQ(c111->buttonArray()[5]->frame(), (Rect{150 + 112, 40 + 112, 112, 112}));
}

TEST_F(CellsTest, StripsRebuildOnEveryFill) {
    auto c112 = shown<SectionType112TableViewCell>(section(112, items({1, 2, 3, 4, 5, 6, 7})));
    // Seven items less the one in the banner.
    EXPECT_EQ(c112->strip()->subviews().size(), 6u);
    c112->updateCellData(merchanttest::sectionRead(section(112, items({1, 2, 3, 4}))));
    // strip() now returns the strip made by the second fill, so it holds three entries and none of
    // the earlier six.
    EXPECT_EQ(c112->strip()->subviews().size(), 3u);
    EXPECT_EQ(c112->strip()->contentSize().width, 322);  // 644 units
    EXPECT_EQ(c112->topImageview()->imageUrl(), "https://127.0.0.1:1/images/item1.png");

    auto c113 = shown<SectionType113TableViewCell>(section(113, items({1})));
    EXPECT_TRUE(c113->strip()->subviews().empty());
    // No entries still leave a content width, so zero is a valid count for stripContentWidth().
    EXPECT_EQ(c113->strip()->contentSize().width, 10);  // 20 units
    EXPECT_EQ(c113->contentHeight(), 335);
    // The picture lies inside the banner's button, and a tap on it must still arrive as that
    // button's.
    ASSERT_TRUE(driver.tap(c113->topImageview()));
    EXPECT_EQ(taps->seen.back(), (std::pair<unsigned long, int>{0, 113}));
}

TEST_F(CellsTest, TheRecommendationGridKeepsTheOrderReceivedAndCountsWholeRows) {
    auto cell = shown<SectionType115TableViewCell>(section(115, items({3, 2, 1})), 600);
    // 30 + 16 + 2 * 275 = 596: five items at three a row take two rows, the second counted whole.
    EXPECT_NEAR(SectionType115TableViewCell::contentHeightForItems(375, 5), 596, 1e-9);
    EXPECT_NEAR(cell->bacImageview()->frame().height(), 30 + 16 + 275, 1e-9);  // three items, one whole row
    std::shared_ptr<Button> first;
    // The cast is needed because views that are not buttons can have tag 0 too.
    for (const auto& v : cell->contentView()->subviews())
        if (auto b = std::dynamic_pointer_cast<Button>(v); b && b->tag() == 0) first = b;
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->frame().minX(), 5, 1e-9);
    ASSERT_TRUE(driver.tap(first));
    // Index 0 is the item with sort 3. Had the cell sorted its items, the first button would show
    // sort 1 and report 2.
    EXPECT_EQ(taps->seen.back(), (std::pair<unsigned long, int>{0, 115}));
}

TEST_F(CellsTest, TheBannerShowsOnlyItemsWithPicturesAndReportsThem) {
    Value models = items({1, 2, 3});
    // An empty URL drops item 0, leaving two pictures for three items.
    models[0]["imgUrl"] = "";
    auto cell = shown<SectionType101TableViewCell>(section(101, models));
    ASSERT_TRUE(cell->scroller());
    EXPECT_EQ(cell->scroller()->imageArray().size(), 2u);
    EXPECT_FALSE(cell->scroller()->isTimerRunning());
    // Pictures count from 1 and items from 0. Picture 1 belongs to the item at index 1, since the
    // one before it has no picture.
    cell->EScrollerViewDidClicked(1);
    EXPECT_EQ(taps->seen.back(), (std::pair<unsigned long, int>{1, 101}));

    Value none = items({1, 2});
    // Here the key is missing and not just empty, which must count the same. With no picture left,
    // the scroller itself goes, from the cell and from the window.
    for (auto& m : none) m.erase("imgUrl");
    cell->updateCellData(merchanttest::sectionRead(section(101, none)));
    EXPECT_FALSE(cell->scroller());
    EXPECT_FALSE(driver.findByClass("EScrollerView"));
}

TEST_F(CellsTest, TheTickerShowsOverTheBackgroundAndARefillLeavesOneTimer) {
    Value record = section(103, items({2, 1}));
    // The ticker takes its text from imgUrl. Sort 2 is received first, so the line of sort 1 is at
    // index 1 and yet is shown first.
    record["models"][0]["imgUrl"] = "第二行";
    record["models"][1]["imgUrl"] = "第一行";
    auto cell = shown<SectionType103TableViewCell>(record, 42);
    ASSERT_TRUE(cell->scroller());
    EXPECT_FALSE(Driver::isVisible(*cell->scroller()));  // no background, no ticker

    record["backgroundFlag"] = "1";
    cell->updateCellData(merchanttest::sectionRead(record));
    // Held weakly so as not to keep the old ticker alive; after the refill it may be gone or
    // merely stopped, and either will do.
    std::weak_ptr<EShakeScrollView> first = cell->scroller();
    cell->updateCellData(merchanttest::sectionRead(record));
    EXPECT_TRUE(first.expired() || !first.lock()->isTimerRunning());
    // The ticker lives inside the background view; a second subview would be one left over from an
    // earlier fill.
    EXPECT_EQ(cell->bacImageview()->subviews().size(), 1u);
    ASSERT_TRUE(cell->scroller()->isTimerRunning());
    EXPECT_TRUE(driver.findByText("第一行"));
    cell->stopScrollTimer();
    EXPECT_FALSE(cell->scroller()->isTimerRunning());
    cell->startScrollTimer();
    EXPECT_TRUE(cell->scroller()->isTimerRunning());
    cell->EShakeScrollerViewDidClicked(1);
    EXPECT_EQ(taps->seen.back(), (std::pair<unsigned long, int>{1, 103}));
}

TEST_F(CellsTest, TheTipPictureShowsTheLowestSortAndItsTip) {
    Value record = section(114, items({2, 1}));
    record["content"] = "本周精选";
    auto cell = shown<SectionType114TableViewCell>(record, 100);
    EXPECT_EQ(cell->topImageview()->imageUrl(), "https://127.0.0.1:1/images/item1.png");
    EXPECT_EQ(cell->tipLabel()->text(), "本周精选");
    ASSERT_TRUE(driver.tap(cell->topImageview()));
    // Sort 1 was received second, hence index 1.
    EXPECT_EQ(taps->seen.back(), (std::pair<unsigned long, int>{1, 114}));
    cell->updateCellData(merchanttest::sectionRead(section(114, items({1}))));
    // The new record sets no content, so the earlier tip must not stay on the reused cell.
    EXPECT_EQ(cell->tipLabel()->text(), "");
}

}  // namespace

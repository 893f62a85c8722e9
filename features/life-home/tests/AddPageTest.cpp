/*
 * Exercises the page that lists the modules hidden from the home grid: its layout, adding a module
 * to the grid, reordering by drag, and opening modules by tap. Each test fills the cache first and
 * then calls open(), so that the page finds its modules when it loads. Adding and dropping write
 * back to the same cache, and the tests read it again through rows(), desktop() and hidden(). Home
 * and hidden modules share one run of sequence numbers with the home ones first, which is why a
 * change on this page can renumber other modules.
 */
#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixGlobals.h"
#include "app/UIColorExtend.h"
#include "shell/MyWebViewController.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/ShuiDianQiQueryNewViewController.h"
#include "features/life-home/grid/SDAddItemGridView.h"
#include "features/life-home/grid/SDHomeGridViewListItemView.h"
#include "features/life-home/grid/ShenghuoAddItemViewController.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/petrol/PetrolChargeViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using lifetest::column;
using lifetest::localized;

namespace {

class AddPageTest : public lifetest::BillTest {
protected:
    // TelvixGlobals is a singleton that outlives the test, and opening the TV module leaves this
    // page in it as root controller. Both controllers are cleared before the base takes the
    // screens down.
    void TearDown() override {
        TelvixGlobals::sharedInstance().setRootViewController(nullptr);
        TelvixGlobals::sharedInstance().setFlowViewController(nullptr);
        BillTest::TearDown();
    }
    std::shared_ptr<ShenghuoAddItemViewController> open() {
        page = show(std::make_shared<ShenghuoAddItemViewController>());
        EXPECT_TRUE(waitForSent("3.13.1"));  // the bill notices, asked when the page loads
        return page;
    }
    // The index counts the hidden modules only: with m0 to m9 on the home grid, cell 2 is m12. An
    // index past the end throws from at().
    std::shared_ptr<SDHomeGridViewListItemView> cell(std::size_t i) {
        return std::dynamic_pointer_cast<SDHomeGridViewListItemView>(page->mainView()->itemsArray().at(i));
    }
    // The plus icon of a cell, shown by a long press in place.
    void add(std::size_t i) {
        auto c = cell(i);
        ASSERT_TRUE(driver.longPress(c));
        ASSERT_TRUE(driver.tap(c->iconView())) << driver.lastFailure();
    }
    std::vector<std::string> desktop() { return column(cache.getShenghuoDataByDesktop(Sqlite::kTable, "yes").value(), "moduleId"); }
    std::vector<std::string> hidden() { return column(cache.getShenghuoDataByDesktop(Sqlite::kTable, "no").value(), "moduleId"); }

    std::shared_ptr<ShenghuoAddItemViewController> page;
};

TEST_F(AddPageTest, WithNothingHiddenTheNoDataImageAndTheShortTipsShow) {
    // Three modules, all three on the home grid, so none is left to add.
    fillCache(3, 3);
    open();
    EXPECT_EQ(page->title(), localized("life_add_module"));
    EXPECT_EQ(page->rowNums(), 0);
    EXPECT_EQ(page->gridHeight(), 0);
    EXPECT_FALSE(page->noneIconView()->isHidden());
    EXPECT_EQ(page->noneIconView()->center().y, 0.4 * page->height());
    // The layout is stacked downwards: the image, a gap of 15, the tips, and another 15 before the
    // scroll content ends.
    EXPECT_EQ(page->tipsLabel()->frame().y(), page->noneIconView()->frame().maxY() + 15);
    EXPECT_EQ(page->tipsLabel()->textColor(), UIColorExtend::getColor("757575"));
    EXPECT_EQ(page->tipsLabel()->attributedText().string().find("+"), std::string::npos);
    EXPECT_EQ(page->mScrollView()->contentSize().height, page->tipsLabel()->frame().maxY() + 15);
}

TEST_F(AddPageTest, FiveHiddenModulesMakeTwoRowsAndTheTipsCarryBothIcons) {
    // Eight modules with three on the home grid leave five hidden. They fill two rows of 80, a
    // grid height of 160, and the tips start 15 below it at 175.
    fillCache(8, 3);
    open();
    EXPECT_EQ(page->dataArray().size(), 5u);
    EXPECT_EQ(page->itemSize(), 80);
    EXPECT_EQ(page->rowNums(), 2);
    EXPECT_EQ(page->gridHeight(), 160);
    EXPECT_EQ(page->tipsLabel()->frame().y(), 175);
    EXPECT_TRUE(page->noneIconView()->isHidden());
    EXPECT_EQ(page->tipsLabel()->textColor(), UIColorExtend::getColor("fb6f5e"));
    const AttributedString tips = page->tipsLabel()->attributedText();
    // Each icon is a text run with an attachment. Two are expected, in place of the "+" and "-"
    // characters, which must be gone from the text.
    std::size_t icons = 0;
    for (const auto& run : tips.runs())
        if (run.attributes.attachment) ++icons;
    EXPECT_EQ(icons, 2u);
    EXPECT_EQ(tips.string().find("+"), std::string::npos);
    EXPECT_EQ(tips.string().find("-"), std::string::npos);
}

TEST_F(AddPageTest, AddingPutsTheModuleAfterTheHomeGridAndMovesTheOnesBeforeIt) {
    fillCache(14, 10);  // m0..m9 on the home grid, m10..m13 hidden
    open();
    add(2);  // m12
    EXPECT_EQ(desktop(), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m12"}));
    // m12 takes 10, the first number after m0 to m9. m10 and m11, which stood before it, move up
    // by one to 11 and 12, and m13 keeps 13.
    EXPECT_EQ(row("m12")["sequence"], "10");
    EXPECT_EQ(row("m10")["sequence"], "11");
    EXPECT_EQ(row("m11")["sequence"], "12");
    EXPECT_EQ(row("m13")["sequence"], "13");
    EXPECT_EQ(page->dataArray().size(), 3u);

    // Full: the alert, and nothing is written.
    const Value before = rows();
    // The home grid now holds eleven modules. The snapshot above is compared as a whole, so even a
    // changed sequence number would show.
    add(0);
    ASSERT_TRUE(page->mainView()->addAlert());
    EXPECT_TRUE(driver.findByText(localized("first_full_remove_some")));
    EXPECT_EQ(rows(), before);
    ASSERT_TRUE(driver.tapText(localized("dialog_ok")));
    EXPECT_FALSE(page->mainView()->addAlert());
    // Closing the alert also ends the editing state: the plus icon of the pressed cell is hidden
    // again.
    EXPECT_TRUE(cell(0)->hidenIcon());
}

TEST_F(AddPageTest, AddingTheFirstHiddenModuleMovesNoOther) {
    fillCache(6, 3);
    open();
    // m3 already has sequence 3, the first after the home grid, so only its desktop value has to
    // change.
    add(0);  // m3, at position D
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "m5"}));
    EXPECT_EQ(column(rows(), "sequence"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(hidden(), (std::vector<std::string>{"m4", "m5"}));
}

TEST_F(AddPageTest, ADropWritesTheOrderAfterTheHomeGridAndTapsFollowTheCells) {
    fillCache(6, 3);
    open();
    const Point first = cell(0)->convertPointToView(cell(0)->bounds().center(), nullptr);
    const Point second = cell(1)->convertPointToView(cell(1)->bounds().center(), nullptr);
    // The last point lies 5 below the centre of the second cell, still inside it, so the drag
    // makes one more small move there before the drop.
    ASSERT_TRUE(driver.longPressAndDragAlong({first, second, {second.x, second.y + 5}}));
    // m3 and m4 change places, and the numbers are written again from 3 on, after the three home
    // modules.
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"m0", "m1", "m2", "m4", "m3", "m5"}));
    EXPECT_EQ(column(rows(), "sequence"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    // The page's own array has to follow the drop too, or a tap on the first cell would open m3
    // instead of m4.
    EXPECT_EQ(page->dataArray().front().moduleId, "m4");
}

TEST_F(AddPageTest, ModulesOpenByTheAddPagesTable) {
    fillCache(3, 3);
    for (const auto& [id, type] : std::vector<std::pair<std::string, std::string>>{
             {"water", "native"}, {"oil", "native"}, {"watchtv", "native"}, {"nope", "native"}, {"h5", "h5"}}) {
        Value m = lifetest::module(id, 0, type);
        m["h5Url"] = "https://127.0.0.1:18446/act/x.html";
        // The current row count serves as the sequence, so the five follow the three home modules
        // as 3 to 7 and appear as cells 0 to 4 in the order listed.
        cache.insertDataShenghuoByDicSetSequenceSetDesktopIsNew(Sqlite::kTable, m, std::int32_t(rows().size()), "no", "no");
    }
    open();
    ASSERT_EQ(page->dataArray().size(), 5u);
    // Selects a cell through the delegate method and returns the screen that opened, or null if
    // the page is still on top. Popping to the root first keeps the screen of an earlier tap from
    // being taken for a new one.
    auto tap = [&](std::size_t i) {
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
        page->addGrideViewSelectItemAtIndex(*page->mainView(), long(i));
        driver.settle();
        return nav->topViewController() == page ? nullptr : nav->topViewController();
    };
    auto water = std::dynamic_pointer_cast<ShuiDianQiQueryNewViewController>(tap(0));
    ASSERT_TRUE(water);
    EXPECT_EQ(water->typeOfCost(), 1);
    EXPECT_EQ(water->title(), "名water");
    EXPECT_EQ(water->accountTable()->notice(), "水费满50减2");

    auto oil = std::dynamic_pointer_cast<PetrolChargeViewController>(tap(1));
    ASSERT_TRUE(oil);
    EXPECT_NE(oil->title(), "名oil");  // no title given: its own
    EXPECT_FALSE(oil->hidesBottomBarWhenPushed());

    // A native module whose id the page does not know opens nothing and shows the "building"
    // toast.
    EXPECT_FALSE(tap(3));
    EXPECT_TRUE(toasted(localized("life_module_building")));
    auto web = std::dynamic_pointer_cast<MyWebViewController>(tap(4));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1:18446/act/x.html");

    auto tv = tap(2);  // last: the module stays on the window
    ASSERT_TRUE(tv);
    EXPECT_STREQ(tv->className(), "StartViewController");
    EXPECT_EQ(TelvixGlobals::sharedInstance().rootViewController(), page);

}

}  // namespace

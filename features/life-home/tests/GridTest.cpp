/*
 * Exercises the home grid at three levels: turning a cache row into a model, one tile alone, and
 * the whole grid under drags, presses and taps. The grid tests fill the cache first, then showGrid
 * turns the rows marked for the home grid into models and puts the grid in the window. The order
 * matters, because the models are copied from the cache just once. The driver then plays touches,
 * and the checks compare the tiles, the recorded delegate calls and the rows written back.
 */
#include <gtest/gtest.h>

#include "app/widgets/EMAsyncImageView.h"
#include "features/life-home/grid/SDHomeGridView.h"
#include "features/life-home/grid/SDHomeGridViewListItemView.h"
#include "features/life-home/grid/SDHomeGridViewListItemViewButton.h"
#include "features/life-home/tests/LifeTestSupport.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

using namespace platform;
using lifetest::column;

namespace {

// Keeps a trace of the calls instead of acting on them. Both responds queries answer true, so a
// grid that asks first still makes the optional calls.
struct RecordingDelegate : SDHomeGridViewDeleate {
    bool respondsToSelectItemAtIndex() const override { return true; }
    void homeGrideViewSelectItemAtIndex(SDHomeGridView&, long index) override { selected.push_back(index); }
    void homeGrideViewmoreItemButtonClicked(SDHomeGridView&) override { ++more; }
    bool respondsToDidChangeItems() const override { return true; }
    void homeGrideViewDidChangeItems(SDHomeGridView&) override { ++changed; }
    void homeGrideViewDidDeleteItems(SDHomeGridView&) override { ++deleted; }
    std::vector<long> selected;
    int more = 0, changed = 0, deleted = 0;
};

// A recogniser in whatever state a test needs, at a fixed point of the window.
struct ScriptedPress : GestureRecognizer {
    void set(GestureRecognizerState s) { setState(s); }
    // The point is kept in window coordinates and converted for whichever view asks. In a grid
    // that starts 100 points down, {40, 140} becomes {40, 40}.
    Point locationInView(const View* view) const override { return view->convertPointFromView(at, nullptr); }
    Point at;
};

SDHomeGridItemModel badgedItem(const std::string& id, const std::string& isNew, const std::string& discount,
                               const std::string& img = "https://127.0.0.1:1/icons/a.png") {
    SDHomeGridItemModel m;
    m.moduleId = id;
    m.moduleName = "名" + id;
    m.isNew = isNew;
    m.discount = discount;
    m.imgUrl = img;
    return m;
}

class GridTest : public lifetest::LifeTest {
protected:
    // The home-grid rows as models, in a grid 100 points down the window.
    std::shared_ptr<SDHomeGridView> showGrid() {
        std::vector<SDHomeGridItemModel> models;
        const Value desktop = cache.getShenghuoDataByDesktop(Sqlite::kTable, "yes").value();
        for (const auto& r : desktop)
            models.push_back(SDHomeGridItemModel::itemWithRow(r));
        // Four columns of 80 points fill the width of 320, and the height follows from the number
        // of rows.
        auto grid = SDHomeGridView::make({0, 100, 320, 80.0 * double(SDHomeGridView::rowCountWithItemsCount(long(models.size())))});
        grid->setGridViewDelegate(delegate);
        grid->setGridModelsArray(models);
        window->addSubview(grid);
        settle();
        return grid;
    }
    // A position past the end throws. The result is null for a cell that is not a module tile,
    // such as the more cell, so pass module positions only.
    std::shared_ptr<SDHomeGridViewListItemView> tile(const SDHomeGridView& grid, std::size_t i) {
        return std::dynamic_pointer_cast<SDHomeGridViewListItemView>(grid.itemsArray().at(i));
    }
    // Reads the order from the views, not from the cache. Entries that are not module tiles, such
    // as the more cell at the end, fail the cast and are left out.
    std::vector<std::string> order(const SDHomeGridView& grid) {
        std::vector<std::string> ids;
        for (const auto& v : grid.itemsArray())
            if (auto t = std::dynamic_pointer_cast<SDHomeGridViewListItemView>(v)) ids.push_back(t->itemModel().moduleId);
        return ids;
    }
    // The fixture owns the delegate, so it lives for the whole test whatever kind of reference the
    // grid keeps.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(GridTest, TheModelTakesOnlyHttpIconAddressesAndElseTheFallbackIcon) {
    const std::string fallback = Settings::shared().string("life.web_server") + "/lifemoudle/ic_ylyy.png";
    // The second value tells whether the address is kept. The last case fixes that the scheme is
    // compared with its case, so capitals lead to the fallback icon.
    for (const auto& [given, kept] : std::vector<std::pair<Value, bool>>{{"https://a/i.png", true},
                                                                        {"http://a/i.png", true},
                                                                        {"", false},
                                                                        {Value(), false},
                                                                        {"/icons/i.png", false},
                                                                        {"HTTPS://a/i.png", false}}) {
        Value r = {{"moduleId", "water"}, {"sequence", "3"}};
        // A null case leaves the key out of the row altogether, which differs from the empty text
        // in the case before it.
        if (!given.is_null()) r["imgUrl"] = given;
        const auto m = SDHomeGridItemModel::itemWithRow(r);
        EXPECT_EQ(m.imgUrl, kept ? given.get<std::string>() : fallback) << given.dump();
        EXPECT_EQ(m.sequence, "3");
    }
}

TEST_F(GridTest, ATileShowsTheBadgeOrTheRibbonAndASecondModelKeepsNothingOfTheFirst) {
    auto t = SDHomeGridViewListItemView::make({0, 0, 80, 80});
    window->addSubview(t);
    // This model is new and also has a discount. The badge wins and the ribbon stays hidden.
    t->setItemModel(badgedItem("water", "yes", "满100减5"));
    EXPECT_FALSE(t->newButton()->isHidden());
    EXPECT_TRUE(t->activityLabel()->isHidden());
    EXPECT_EQ(t->button()->titleForState(ControlStateNormal), "名water");

    // The first model's icon is on disk, so it shows at once.
    const std::string first = "https://127.0.0.1:1/icons/first.png";
    std::filesystem::create_directories(EMAsyncImageView::cacheFolder());
    const auto icon = Image::imageWithColor(Color::red_(), {30, 30});
    // The file must be in place before the model is set, under the path derived from the same
    // address, for the tile to find it.
    Files::writeAtomically(EMAsyncImageView::cachePathForUrl(first), icon->pngData());
    t->setItemModel(badgedItem("gas", "no", "8折", first));
    EXPECT_TRUE(t->newButton()->isHidden());
    EXPECT_FALSE(t->activityLabel()->isHidden());
    EXPECT_EQ(t->activityLabel()->text(), "8折");
    EXPECT_NE(t->imageview()->image(), nullptr);

    // This icon was never stored, so a picture seen here could only be the one left over from the
    // previous model.
    t->setItemModel(badgedItem("bus", "no", "", "https://127.0.0.1:1/icons/second.png"));
    EXPECT_TRUE(t->newButton()->isHidden());
    EXPECT_TRUE(t->activityLabel()->isHidden());
    EXPECT_EQ(t->imageview()->image(), nullptr);
    EXPECT_EQ(t->imageview()->imageUrl(), std::optional<std::string>("https://127.0.0.1:1/icons/second.png"));
}

TEST_F(GridTest, ATileHandsItsGesturesToItsBlocksAndShowsTheVeilInDeleteMode) {
    auto t = SDHomeGridViewListItemView::make({0, 100, 80, 80});
    window->addSubview(t);
    t->setItemModel(badgedItem("water", "no", ""));
    std::vector<const GestureRecognizer*> presses;
    int icons = 0, taps = 0;
    t->setItemLongPressedOperationBlock([&](GestureRecognizer& g) { presses.push_back(&g); });
    // The comparison binds tighter than the addition, so the count grows only when the block
    // receives this very tile.
    t->setIconViewClickedOperationBlock([&](SDHomeGridViewListItemView& v) { icons += &v == t.get(); });
    t->setButtonClickedOperationBlock([&](SDHomeGridViewListItemView&) { ++taps; });
    driver.longPress(t);
    // A press reports at least twice, and with the same recogniser. The size has to be asserted
    // first because front and back are undefined on an empty vector.
    ASSERT_GE(presses.size(), 2u);
    EXPECT_EQ(presses.front(), presses.back());

    EXPECT_TRUE(t->bacGreyView()->isHidden());
    // The flag has a negative sense: false shows the minus icon and the veil, true puts the tile
    // back to normal.
    t->setHidenIcon(false);
    settle();
    EXPECT_FALSE(t->bacGreyView()->isHidden());
    // 32 + 48 = 80, so the icon touches the right edge of the tile and its top.
    EXPECT_EQ(t->iconView()->frame(), (Rect{32, 0, 48, 48}));
    ASSERT_TRUE(driver.tap(t->iconView()));
    EXPECT_EQ(icons, 1);
    t->setHidenIcon(true);
    ASSERT_TRUE(driver.tap(t->button()));
    EXPECT_EQ(taps, 1);
}

TEST_F(GridTest, TheGridHasFourTilesARowThenTheMoreTileWithItsLines) {
    struct Case {
        int modules;
        // Rows include the more tile: four modules make five cells and need a second row, while
        // eleven make twelve cells and exactly fill three.
        std::size_t rows;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{11, 3}}) {
        // Each round starts from a new database file, so no rows of the previous round are
        // counted.
        std::filesystem::remove(UserContext::getInstance()->getFilePath());
        UserContext::getInstance()->openDataBase(cache);
        fillCache(c.modules, c.modules);
        auto grid = showGrid();
        ASSERT_EQ(grid->itemsArray().size(), std::size_t(c.modules) + 1);
        EXPECT_EQ(grid->itemsArray().back(), grid->moreItemButton());
        const Rect more = grid->moreItemButton()->frame();
        // The more tile takes the cell after the last module. With 11 modules that is column 3 of
        // row 2, at {240, 160}.
        EXPECT_EQ(more, (Rect{double(c.modules % 4) * 80, double(c.modules / 4) * 80, 80, 80})) << c.modules;
        // Lines enclose the cells on both sides, so there is one more than there are rows, and
        // five for the four columns.
        EXPECT_EQ(grid->rowSeparatorsArray().size(), c.rows + 1) << c.modules;
        EXPECT_EQ(grid->columnSeparatorsArray().size(), 5u);
        EXPECT_EQ(grid->rowSeparatorsArray()[1]->frame(), (Rect{0, 80, 320, 0.5}));
        grid->removeFromSuperview();
    }
}

TEST_F(GridTest, DraggingCellZeroOverCellTwoWritesTheNewOrderAndEndsEditing) {
    // Eight modules are cached and six are on the grid, so m6 and m7 show whether a drag disturbs
    // rows that have no tile.
    fillCache(8, 6);
    auto grid = showGrid();
    // Cells are 80 points wide, 100 points down the window; the more cell never moves.
    ASSERT_TRUE(driver.longPressAndDragAlong({{40, 140}, {120, 140}, {200, 140}, {200, 145}}));
    EXPECT_EQ(order(*grid), (std::vector<std::string>{"m1", "m2", "m0", "m3", "m4", "m5"}));
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"m1", "m2", "m0", "m3", "m4", "m5", "m6", "m7"}));
    // The rows come back in sequence order. An unbroken 0 to 7 shows that the rewrite left no gap
    // and no duplicate.
    EXPECT_EQ(column(rows(), "sequence"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_GE(delegate->changed, 1);
    EXPECT_TRUE(tile(*grid, 2)->hidenIcon());  // dropped elsewhere: no minus icon
    EXPECT_EQ(tile(*grid, 2)->frame(), (Rect{160, 0, 80, 80}));

    // Over the more cell the placeholder stays put.
    ASSERT_TRUE(driver.longPressAndDragAlong({{40, 140}, {40 + 80 * 2, 140 + 80}}));
    // The drop point is {200, 120} inside the grid, column 2 of row 1. That is index 6, the more
    // cell behind six modules.
    EXPECT_EQ(grid->itemsArray().back(), grid->moreItemButton());
    EXPECT_EQ(grid->itemsArray().size(), 7u);
}

TEST_F(GridTest, APressReleasedInPlaceLeavesTheMinusIconAndTheNextTapOnlyHidesIt) {
    fillCache(4, 4);
    auto grid = showGrid();
    driver.longPress(tile(*grid, 1));
    EXPECT_FALSE(tile(*grid, 1)->hidenIcon());
    EXPECT_FALSE(tile(*grid, 1)->iconView()->isHidden());
    ASSERT_TRUE(driver.tap(tile(*grid, 3)->button()));
    // In delete mode the first tap on another tile is used up by leaving that mode, so no
    // selection is reported.
    EXPECT_TRUE(delegate->selected.empty());
    EXPECT_TRUE(tile(*grid, 1)->hidenIcon());
    EXPECT_EQ(row("m3")["isNew"], "no");

    // Marks the row as new behind the grid's back, so the tap's own write of "no" becomes visible.
    cache.updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, "m3", "isNew", "yes");
    ASSERT_TRUE(driver.tap(tile(*grid, 3)->button()));
    EXPECT_EQ(delegate->selected, (std::vector<long>{3}));
    EXPECT_EQ(row("m3")["isNew"], "no");

    // Passing true makes the badge on the more tile visible, as the next check shows. Tapping that
    // tile hides it again.
    grid->setMoreIsNewImageHidden(true);
    EXPECT_FALSE(grid->isNewMoreImage()->isHidden());
    ASSERT_TRUE(driver.tap(grid->moreItemButton()));
    EXPECT_TRUE(grid->isNewMoreImage()->isHidden());
    EXPECT_EQ(delegate->more, 1);
}

TEST_F(GridTest, HidingPositionTwoOfEightMovesItLastAndTheRestForward) {
    fillCache(8, 6);
    auto grid = showGrid();
    // The long press has to come first, since it brings up the minus icon that the next step taps.
    driver.longPress(tile(*grid, 2));
    ASSERT_TRUE(driver.tap(tile(*grid, 2)->iconView()));
    // Of eight rows the last sequence is 7. m2 takes it, and m3 to m7 each move down by one.
    EXPECT_EQ(row("m2")["sequence"], "7");
    EXPECT_EQ(row("m2")["desktop"], "no");
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"m0", "m1", "m3", "m4", "m5", "m6", "m7", "m2"}));
    EXPECT_EQ(column(rows(), "sequence"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(delegate->deleted, 1);
    // The grid shrinks to five modules. m6 moves up in sequence but is not pulled in to fill the
    // free cell.
    EXPECT_EQ(order(*grid), (std::vector<std::string>{"m0", "m1", "m3", "m4", "m5"}));
}

TEST_F(GridTest, ACancelledPressPutsTheCellBackAndWritesNothing) {
    fillCache(4, 4);
    auto grid = showGrid();
    const Value before = rows();
    auto pressed = tile(*grid, 0);
    const Rect home = pressed->frame();
    // The states are fed to the tile by hand, because the test has to end the press with a cancel
    // instead of a release. One recogniser serves all three calls.
    auto press = std::make_shared<ScriptedPress>();
    press->at = {40, 140};
    press->set(GestureRecognizerState::Began);
    pressed->itemLongPressed(*press);
    // Inside the grid this is {200, 40}, over cell 2, far enough to move the placeholder before
    // the cancel.
    press->at = {200, 140};
    press->set(GestureRecognizerState::Changed);
    pressed->itemLongPressed(*press);
    EXPECT_EQ(order(*grid), (std::vector<std::string>{"m1", "m2", "m3"}));  // lifted, placeholder moved
    press->set(GestureRecognizerState::Cancelled);
    pressed->itemLongPressed(*press);
    settle();
    EXPECT_EQ(order(*grid), (std::vector<std::string>{"m0", "m1", "m2", "m3"}));
    EXPECT_EQ(pressed->frame(), home);
    EXPECT_TRUE(pressed->hidenIcon());
    // Comparing the complete rows with the earlier copy catches a change in any column, not just
    // in the order.
    EXPECT_EQ(rows(), before);
}

}  // namespace

// Scroll views, tables and collection views.
#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
// Sections of the given row counts; counts what it was asked and what was selected.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Sets canEditByDefault, a flag that this class does not declare and so takes from a base. The
    // swipe test needs rows that can be edited, and no method here answers that question row by
    // row.
    explicit Rows(std::vector<long> counts) : counts(std::move(counts)) { canEditByDefault = true; }
    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(counts.size()); }
    // Indexes counts without a bounds check, so the section must be below counts.size(). The
    // number is read anew on each call, which lets a test change the model and then tell the table
    // about it.
    long tableViewNumberOfRowsInSection(TableView&, long s) override { return counts[s]; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& p) override {
        // Kept in the order of the requests, repeats included, so a test can compare the whole
        // sequence and not just which rows were wanted.
        asked.push_back(p);
        auto cell = t.dequeueReusableCellWithIdentifier("row");
        // A null from the dequeue means that no cell is free for reuse. The new cell carries the
        // same identifier, without which it could not be found under "row" later.
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "row");
        // Set on both paths, because a reused cell still holds the text of the row it showed
        // before.
        cell->textLabel()->setText("行 " + p.description());
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, long s) override {
        return "第" + std::to_string(s) + "组";
    }
    double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) override { return height; }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& p) override { selected.push_back(p); }
    void tableViewCommitEditingStyleForRowAtIndexPath(TableView& t, TableViewCellEditingStyle,
                                                      const IndexPath& p) override {
        // The model shrinks before the table is told. The table compares its row count with the
        // data source, so deleting one of 3 rows needs the source to say 2 by the time of the next
        // call; the other order would raise the inconsistency exception.
        --counts[p.section];
        t.deleteRowsAtIndexPathsWithRowAnimation({p}, TableViewRowAnimation::Fade);
    }
    void scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool d) override { drags.push_back(d); }
    void scrollViewDidEndDecelerating(ScrollView&) override { ++decelerationsEnded; }
    // Keeps the smallest offset seen. It starts at 0, so it turns negative just when the content
    // is pulled past its top, and it remembers that after the content has sprung back.
    void scrollViewDidScroll(ScrollView& s) override { lowestOffset = std::min(lowestOffset, s.contentOffset().y); }
    double lowestOffset = 0;
    // Public so that tests can edit the model directly. The table does not learn of such an edit
    // until it is told by an insert, a delete or a reload.
    std::vector<long> counts;
    std::vector<IndexPath> asked, selected;
    std::vector<bool> drags;
    int decelerationsEnded = 0;
    // The tests compute with this value: content heights and visible rows below all assume 44
    // points a row.
    double height = 44;
};
}  // namespace

class Lists : public UiTest {
protected:
    // Puts a plain table 64 points down in the window and lays it out at once, so cells exist when
    // it returns and rows->asked already holds the first requests. Delegate and data source are
    // set before that layout, since it takes its heights and cells from them. Callers keep rows in
    // a local of their own for as long as they use the table.
    std::shared_ptr<TableView> makeTable(const std::shared_ptr<Rows>& rows, double height = 200) {
        auto t = std::make_shared<TableView>(Rect{0, 64, 320, height});
        t->setDelegate(rows);
        t->setDataSource(rows);
        window->addSubview(t);
        t->layoutIfNeeded();
        return t;
    }
};

TEST_F(Lists, TableAsksOnlyForVisibleCellsAndReusesThemWhileScrolling) {
    auto rows = std::make_shared<Rows>(std::vector<long>{3, 5});
    auto table = makeTable(rows);
    // 200 points show: header 22 + 3 rows + header 22 + most of one row.
    EXPECT_EQ(rows->asked, (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    // Two headers of 22 and eight rows of 44 make 396 points.
    EXPECT_EQ(table->contentSize().height, 22 * 2 + 8 * 44);
    std::size_t created = table->cellsCreated();
    // Asks for 200 points, but 396 of content in a 200 point view can move by 196 at most, so the
    // scroll stops at the end.
    driver.scroll(table, {0, 200});
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 200);
    // At offset 196 five rows show, {1, 0} to {1, 4}, against four at first. Cells of the rows
    // that left are used again, so at most two more may be made.
    EXPECT_LE(table->cellsCreated(), created + 2);
    // A row that is scrolled out has no cell, and the lookup gives null.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(table->cellForRowAtIndexPath({1, 4}));
    // Plain-style headers stay on top while their section shows.
    auto header = table->headerViewForSection(1);
    ASSERT_TRUE(header);
    // In the content this header belongs at 22 + 3 * 44 = 154. With the offset at 196 it would be
    // out of sight, so it is held at 196.
    EXPECT_EQ(header->frame().y(), table->contentOffset().y);

    ASSERT_TRUE(driver.tapRow(table, {1, 3}));
    EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{1, 3}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 3}));
    ASSERT_TRUE(driver.tapRow(table, {0, 1}));  // scrolls it into view first
    EXPECT_EQ(rows->selected.back(), (IndexPath{0, 1}));
    // The second tap replaces the first selection and does not add to it.
    EXPECT_EQ(table->indexPathsForSelectedRows().size(), 1u);
}

TEST_F(Lists, TenThousandRowsKeepTheCellsAtWhatShows) {
    auto rows = std::make_shared<Rows>(std::vector<long>{10000});
    auto table = makeTable(rows, 504);
    // A step of 1000 points is more than the 504 shown, so no row stays visible from one step to
    // the next and all cells on screen must change rows. The layout inside the loop matters:
    // without it the forty moves would collapse into one.
    for (int i = 0; i < 40; ++i) table->setContentOffset({0, table->contentOffset().y + 1000}), table->layoutIfNeeded();
    table->setContentOffset(table->maximumContentOffset());
    table->layoutIfNeeded();
    ASSERT_TRUE(table->cellForRowAtIndexPath({0, 9999}));
    // The integer division gives 11, so at most 15 cells may exist for 10000 rows. The four extra
    // allow for rows cut at both edges and a few waiting for reuse.
    EXPECT_LE(table->cellsCreated(), 504 / 44 + 4);
}

TEST_F(Lists, InsertDeleteReloadAndTheConsistencyCheck) {
    auto rows = std::make_shared<Rows>(std::vector<long>{3});
    auto table = makeTable(rows);
    auto first = table->cellForRowAtIndexPath({0, 0});
    // The source goes to 4 first, because the insert call checks 3 + 1 against it.
    rows->counts[0] = 4;
    table->insertRowsAtIndexPathsWithRowAnimation({{0, 0}}, TableViewRowAnimation::Fade);
    driver.settle();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), first);  // the old first row moved down
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    // Claiming an insert the data source does not count is an error.
    EXPECT_THROW(table->insertRowsAtIndexPathsWithRowAnimation({{0, 0}}, TableViewRowAnimation::None), Exception);
    // EXPECT_THROW checks the type alone, so the name is read in a handler here. The source still
    // says 4 while the delete claims one row fewer. FAIL ends the test if nothing is thrown.
    try {
        table->deleteRowsAtIndexPathsWithRowAnimation({{0, 0}}, TableViewRowAnimation::None);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "NSInternalInconsistencyException");
    }
    // Two updates have failed by now, so the table takes its state from the source again before
    // the next step counts on 4 rows.
    table->reloadData();
    table->layoutIfNeeded();
    rows->counts[0] = 2;
    // The source drops from 4 to 2 at once, so either delete alone would leave 3 and not match.
    // Inside the batch the comparison waits until endUpdates, when both deletes are counted.
    table->beginUpdates();
    table->deleteRowsAtIndexPathsWithRowAnimation({{0, 0}}, TableViewRowAnimation::None);
    table->deleteRowsAtIndexPathsWithRowAnimation({{0, 1}}, TableViewRowAnimation::None);
    EXPECT_NO_THROW(table->endUpdates());
    EXPECT_EQ(table->visibleCells().size(), 2u);
    // Forgets earlier requests, so that what follows shows the reload asking for its one row and
    // leaving the other visible row alone.
    rows->asked.clear();
    table->reloadRowsAtIndexPathsWithRowAnimation({{0, 1}}, TableViewRowAnimation::None);
    table->layoutIfNeeded();
    EXPECT_EQ(rows->asked, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(Lists, SwipeToDeleteCommitsThroughTheDataSource) {
    auto rows = std::make_shared<Rows>(std::vector<long>{3});
    auto table = makeTable(rows);
    driver.swipe(table->cellForRowAtIndexPath({0, 1}), Driver::Direction::Left);
    ASSERT_TRUE(table->cellForRowAtIndexPath({0, 1})->showingDeleteConfirmation());
    // The tap on the confirmation ends in Rows::tableViewCommitEditingStyleForRowAtIndexPath,
    // which lowers the count and deletes the row. The checks below therefore cover both the model
    // and the table.
    ASSERT_TRUE(driver.tapText("删除"));
    EXPECT_EQ(rows->counts[0], 2);
    EXPECT_EQ(table->visibleCells().size(), 2u);
    // In editing mode the round control opens the same confirmation.
    table->setEditing(true);
    // This tap deletes nothing by itself; the row goes, from 2 to 1, after the second tap on the
    // confirmation.
    driver.tap(table->cellForRowAtIndexPath({0, 0})->editingControl());
    driver.tapText("删除");
    EXPECT_EQ(rows->counts[0], 1);
}

TEST_F(Lists, GroupedSectionsIndexPathAtPointAndScrollToRow) {
    auto rows = std::make_shared<Rows>(std::vector<long>{2, 30});
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 300}, TableViewStyle::Grouped);
    table->setDelegate(rows);
    table->setDataSource(rows);
    window->addSubview(table);
    table->layoutIfNeeded();
    Rect r = table->rectForRowAtIndexPath({1, 0});
    // One point below the row's top edge is surely inside it, whatever the grouped style adds
    // above.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, r.y() + 1}), (IndexPath{1, 0}));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 1}));  // the first header
    // Ten rows, 20 to 29, remain from here to the end of the section. At 44 points they fill 440,
    // more than the 300 shown, so the row can reach the top without the offset being held back by
    // the end of the content.
    table->scrollToRowAtIndexPathAtScrollPositionAnimated({1, 20}, TableViewScrollPosition::Top, false);
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset().y, table->rectForRowAtIndexPath({1, 20}).y());
    EXPECT_TRUE(table->cellForRowAtIndexPath({1, 20}));
}

TEST_F(Lists, DefaultModeTimersWaitWhileAFingerDragsAScrollView) {
    auto rows = std::make_shared<Rows>(std::vector<long>{100});
    auto table = makeTable(rows, 400);
    int fired = 0;
    auto timer = Timer::scheduled(std::chrono::milliseconds(100), true, [&](Timer&) { ++fired; });
    // A 100 ms timer comes due three times in 0.35 s. The count is kept in before, as later checks
    // compare against it and not against a fixed number.
    driver.wait(0.35);
    int before = fired;
    EXPECT_GE(before, 3);
    // Finger down and moving, not lifted: tracking mode, the timer waits.
    Point start = table->convertPointToView({160, 300}, nullptr);
    std::vector<Point> path{start};
    // Ten steps of 20 points take the finger 200 points up from its start.
    for (int i = 1; i <= 10; ++i) path.push_back({start.x, start.y - 20.0 * i});
    // The false leaves the finger down at the end of the path, which keeps the run loop in
    // tracking mode until lift is called.
    driver.dragAlong(path, false);
    EXPECT_TRUE(table->isDragging());
    EXPECT_EQ(RunLoop::main().mode(), RunLoopMode::Tracking);
    // Five timer periods pass on the clock and the loop runs once, so a timer that was allowed to
    // fire in this mode would show in fired.
    RunLoop::main().advanceClock(std::chrono::milliseconds(500));
    RunLoop::main().runOnce();
    EXPECT_EQ(fired, before);
    // The finger lifts: the timer runs again.
    ASSERT_TRUE(driver.lift());
    EXPECT_EQ(RunLoop::main().mode(), RunLoopMode::Default);
    driver.wait(0.35);
    EXPECT_GT(fired, before);
    // The timer repeats and writes to a local of this test through a reference, so it has to stop
    // before the test returns.
    timer->invalidate();
}

TEST_F(Lists, DragReportsDecelerationAndPagingSnaps) {
    auto rows = std::make_shared<Rows>(std::vector<long>{100});
    auto table = makeTable(rows, 400);
    // A slow drag that stops before lifting: no deceleration.
    driver.scroll(table, {0, 300});
    EXPECT_EQ(rows->drags, (std::vector<bool>{false}));
    EXPECT_EQ(table->contentOffset().y, 300);
    // A fling carries on and ends decelerating.
    Point s = table->convertPointToView({160, 350}, nullptr);
    // Three quick steps of 40 points with no pause before the finger lifts. They bring the offset
    // from 300 to 420, so anything above 420 was added by the deceleration.
    driver.dragAlong({s, {s.x, s.y - 40}, {s.x, s.y - 80}, {s.x, s.y - 120}});
    EXPECT_EQ(rows->drags.back(), true);
    EXPECT_EQ(rows->decelerationsEnded, 1);
    EXPECT_GT(table->contentOffset().y, 420);

    // Pulled down past the top, the content follows at half pace and springs back.
    table->setContentOffset({0, 0});
    driver.pullToRefresh(table, 80);
    // Earlier offsets in this test were all zero or more, so lowestOffset is still 0 before the
    // pull and the -80 comes from it alone.
    EXPECT_NEAR(rows->lowestOffset, -80, 1);
    EXPECT_EQ(table->contentOffset().y, 0);

    auto pager = std::make_shared<ScrollView>(Rect{0, 100, 320, 200});
    pager->setContentSize({320 * 4, 200});
    pager->setPagingEnabled(true);
    window->addSubview(pager);
    // Pages are 320 wide and half a page is 160. A drag of 200 passes that and lands on 320; the
    // next one, 100 from there, reaches 420 and falls back to 320.
    driver.scroll(pager, {200, 0});  // past half a page: the next page
    EXPECT_EQ(pager->contentOffset().x, 320);
    driver.scroll(pager, {100, 0});  // less than half: back
    EXPECT_EQ(pager->contentOffset().x, 320);
}

namespace {
// Two sections of 7 and 40 items, each with a header, counting how many cells were asked for.
class Grid : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    long numberOfSectionsInCollectionView(CollectionView&) override { return 2; }
    long collectionViewNumberOfItemsInSection(CollectionView&, long s) override { return s == 0 ? 7 : 40; }
    CollectionViewCellPtr collectionViewCellForItemAtIndexPath(CollectionView& cv, const IndexPath& p) override {
        ++asked;
        // No null check and no cell made by hand, unlike the table's rows: the collection view
        // builds a cell from the registered class when none is free, and throws for an identifier
        // nobody registered.
        return cv.dequeueReusableCellWithReuseIdentifierForIndexPath("cell", p);
    }
    std::shared_ptr<CollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        CollectionView& cv, const std::string& kind, const IndexPath& p) override {
        return cv.dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(kind, "header", p);
    }
    Size collectionViewLayoutReferenceSizeForHeaderInSection(CollectionView&, CollectionViewLayout&, long) override {
        return {320, 30};
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override { selected.push_back(p); }
    int asked = 0;
    std::vector<IndexPath> selected;
};
}  // namespace

TEST_F(Lists, CollectionViewFlowLayoutHeadersAndSelection) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->itemSize = {90, 90};
    layout->sectionInset = {10, 10, 10, 10};
    auto cv = std::make_shared<CollectionView>(Rect{0, 64, 320, 400}, layout);
    // Both registrations come before the first layout, since Grid dequeues by these identifiers
    // while the view is being laid out.
    cv->registerClassForCellWithReuseIdentifier([](const std::string& id) { return std::make_shared<CollectionViewCell>(id); }, "cell");
    cv->registerClassForSupplementaryViewOfKindWithReuseIdentifier(
        [](const std::string& id) { return std::make_shared<CollectionReusableView>(id); }, CollectionElementKindSectionHeader,
        "header");
    auto grid = std::make_shared<Grid>();
    cv->setDelegate(grid);
    cv->setDataSource(grid);
    window->addSubview(cv);
    cv->layoutIfNeeded();
    // Three 90-point items per line in 300 points: spread to the insets.
    auto a0 = cv->layoutAttributesForItemAtIndexPath({0, 0}), a2 = cv->layoutAttributesForItemAtIndexPath({0, 2});
    auto a3 = cv->layoutAttributesForItemAtIndexPath({0, 3});
    ASSERT_TRUE(a0 && a2 && a3);
    // The y of 40 is the 30 point header plus the 10 point top inset.
    EXPECT_EQ(a0->frame, Rect(10, 40, 90, 90));
    // Three items take 270 of the 300 points between the insets. The 30 left over make two gaps of
    // 15, so the items start at 10, 115 and 220, and the last ends at 310.
    EXPECT_EQ(a2->frame.maxX(), 310);
    // The second line starts 10 points below the end of the first: 40 + 90 + 10.
    EXPECT_EQ(a3->frame.y(), 140);
    EXPECT_LT(static_cast<long>(cv->visibleCells().size()), 47);
    // One request for each cell on screen, so the first layout asks for nothing ahead and nothing
    // twice.
    EXPECT_EQ(static_cast<std::size_t>(grid->asked), cv->visibleCells().size());
    // With three items per line, item 30 stands on the eleventh line of its section, far below the
    // 400 points shown, so the driver has to scroll before it can tap.
    ASSERT_TRUE(driver.tapItem(cv, {1, 30}));
    EXPECT_EQ(grid->selected, (std::vector<IndexPath>{{1, 30}}));
    EXPECT_THROW(cv->dequeueReusableCellWithReuseIdentifierForIndexPath("unknown", {0, 0}), Exception);
}

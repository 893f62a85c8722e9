/*
 * Drives a vertical table of labelled rows with simulated drags and taps, and checks which rows
 * have cells, where they lie and how many cells were built. One object serves as both data source
 * and delegate: the table asks it for sizes, counts and cells, and reports touched rows back to
 * it. The fixture lays the table out and runs its scene before each test, so a test starts with
 * the first rows showing.
 */
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/extension/TableView.h"
#include "engine/extension/TableViewCell.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/ui/Driver.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using cocos2d::testing::EngineTest;

namespace {

// Twenty rows of 60 points, each cell a label "row N".
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    long count = 20;
    // Counts cells built, not cells filled, so a reused cell leaves it unchanged.
    int made = 0;
    std::vector<long> touched;
    Size cellSizeForTable(TableView*) override { return Size(300, 60); }
    long numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
        // Null when the table has no spare cell to offer; only then is a new one built.
        auto* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
            auto* label = Label::createWithSystemFont("", "", 20);
            // The tag is how the label is found again below, in a new cell and a reused one alike.
            label->setTag(1);
            cell->addChild(label);
        }
        // Set on every call, because a reused cell still carries the text of its former row.
        static_cast<Label*>(cell->getChildByTag(1))->setString("row " + std::to_string(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

class TableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        table = TableView::create(&rows, Size(300, 240));
        table->setDelegate(&rows);
        table->setDirection(ScrollView::Direction::VERTICAL);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        // With its size of 300 by 240 the table covers x 100 to 400 and y 400 to 640; the touch
        // points in the tests are chosen against these edges.
        table->setPosition(100, 400);
        scene->addChild(table);
        // Comes after the direction and fill order, so that the rows are laid out by them.
        table->reloadData();
        run(scene);
    }
    // A row counts as shown when the table holds a cell for it; only indices below the current
    // count are asked.
    std::vector<long> shownRows() const {
        std::vector<long> out;
        for (long i = 0; i < rows.count; ++i)
            if (table->cellAtIndex(i)) out.push_back(i);
        return out;
    }
    Rows rows;
    Scene* scene = nullptr;
    TableView* table = nullptr;
};

}  // namespace

TEST_F(TableViewTest, TheFirstRowsShowFromTheTopAndOnlyThoseAreMade) {
    // 240 points of height hold four rows of 60.
    EXPECT_EQ(shownRows(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(rows.made, 4);
    auto top = table->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 60));
    EXPECT_NEAR(top.y, 640, 1e-3);  // the table's top edge
    // The container has the height of all twenty rows, 20 times 60, though only four have cells.
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(300, 1200));
}

TEST_F(TableViewTest, DraggingScrollsAndReusesTheCellsThatLeft) {
    // The finger rises from 450 to 570, 120 points or two rows, so rows 0 and 1 leave at the top
    // and 4 and 5 enter below.
    ASSERT_TRUE(driver.dragAlong({screenPoint(Vec2(250, 450)), screenPoint(Vec2(250, 500)),
                                  screenPoint(Vec2(250, 570))}));
    EXPECT_NEAR(table->getContentOffset().y, table->minContainerOffset().y + 120, 0.5);
    EXPECT_EQ(shownRows(), (std::vector<long>{2, 3, 4, 5}));
    EXPECT_EQ(rows.made, 5);  // five rows show at once midway; the rest reuse those cells
    EXPECT_TRUE(rows.touched.empty());  // a drag is not a tap
    // Far past the end: the offset stops at the last row.
    for (int i = 0; i < 2; ++i)
        driver.dragAlong({screenPoint(Vec2(250, 420)), screenPoint(Vec2(250, 500)), screenPoint(Vec2(250, 1100))});
    // The content started at 240 - 1200 = -960 and the first drag brought it to -840. Each long
    // drag rises 680 points, so it takes both to reach the end at 0.
    EXPECT_NEAR(table->getContentOffset().y, 0, 1e-3);
    EXPECT_EQ(shownRows(), (std::vector<long>{16, 17, 18, 19}));
}

TEST_F(TableViewTest, ATapReportsItsRowAndOneRowCanBeUpdated) {
    // 90 points below the top edge falls between 60 and 120, which is index 1.
    driver.tapAt(screenPoint(Vec2(200, 640 - 90)));  // in the second row
    EXPECT_EQ(rows.touched, (std::vector<long>{1}));
    driver.tapAt(screenPoint(Vec2(200, 300)));  // below the table
    EXPECT_EQ(rows.touched.size(), 1u);

    auto* before = table->cellAtIndex(2);
    table->updateCellAtIndex(2);
    EXPECT_EQ(table->cellAtIndex(2), before);  // the same cell, filled again
    rows.count = 2;
    // Makes the table ask for the row count again; two rows give 120 points of content, half the
    // height of the view.
    table->reloadData();
    EXPECT_EQ(shownRows(), (std::vector<long>{0, 1}));
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(300, 120));
    auto top = table->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 60));
    EXPECT_NEAR(top.y, 640, 1e-3);  // short content still starts at the top
}

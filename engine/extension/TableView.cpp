/*
 * Turns a data source's row sizes into running offsets and keeps cells for the rows in the window.
 * updateContentSize rebuilds the offsets and sizes the container; showVisibleCells then recycles
 * the cells that left and asks for the missing ones. Scrolling comes back through
 * scrollViewDidScroll, because the table is its own scroll listener. Shown cells are in used_ and
 * held by the container; waiting ones are in freed_, where the table holds a reference until
 * dequeueCell hands them out.
 */
#include "engine/extension/TableView.h"

#include <algorithm>

#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"
#include "engine/base/Touch.h"
#include "engine/extension/TableViewCell.h"

namespace cocos2d::extension {

TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container) {
    auto* table = createInitialized<TableView>([&](TableView* t) { return t->initWithViewSize(size, container); });
    if (table) {
        table->setDataSource(dataSource);
        table->updateContentSize();
    }
    return table;
}

bool TableView::initWithViewSize(Size size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    // The qualified call is needed: TableView's own setDelegate hides this one and stores a
    // TableViewDelegate instead.
    ScrollView::setDelegate(this);
    // create lays out right after this, so a horizontal table sets its direction later and then
    // calls reloadData.
    setDirection(Direction::VERTICAL);
    return true;
}

TableView::~TableView() {
    // Only the waiting cells carry a reference of the table's; those in used_ belong to the
    // container.
    for (auto* c : freed_) c->release();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (!used_.empty()) reloadData();
}

void TableView::reloadData() {
    for (auto* cell : std::vector<TableViewCell*>(used_)) recycle(cell);
    used_.clear();
    firstLayout_ = true;
    updateContentSize();
}

void TableView::updateContentSize() {
    // Heights 40, 60 and 50 give 0, 40, 100, 150: one entry more than there are rows, so row i
    // lies between entries i and i + 1.
    offsets_.assign(1, 0);
    long count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    for (long i = 0; i < count; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        offsets_.push_back(offsets_.back() + (horizontal ? s.width : s.height));
    }
    float total = offsets_.back();
    if (container_)
        container_->setContentSize(horizontal ? Size(total, viewSize_.height) : Size(viewSize_.width, total));
    if (firstLayout_) {
        firstLayout_ = false;
        // The first row shows first.
        if (horizontal) setContentOffset(Vec2(0, 0));
        else setContentOffset(Vec2(0, fillOrder_ == VerticalFillOrder::TOP_DOWN ? minContainerOffset().y : 0));
    } else {
        setContentOffset(getContentOffset());
    }
    showVisibleCells();
}

// Needs 0 <= idx < numberOfCells(). Top-down turns the axis over, since y grows upward: with
// heights 40, 60 and 50, row 1 is placed at 150 - 40 - 60 = 50.
Vec2 TableView::offsetOfIndex(long idx) const {
    float start = offsets_[static_cast<std::size_t>(idx)];
    if (getDirection() == Direction::HORIZONTAL) return Vec2(start, 0);
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        float height = offsets_[static_cast<std::size_t>(idx) + 1] - start;
        return Vec2(0, container_->getContentSize().height - start - height);
    }
    return Vec2(0, start);
}

long TableView::indexAt(Vec2 p) const {
    long count = numberOfCells();
    if (count == 0) return -1;
    float along = getDirection() == Direction::HORIZONTAL ? p.x : p.y;
    if (getDirection() != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN)
        along = container_->getContentSize().height - along;
    // Finds the first start beyond the point; the row before it holds the point. With starts 0,
    // 40, 100 and the total 150, a value of 90 finds entry 2 and gives row 1, and 150 is clamped
    // from 3 to 2.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), along);
    long idx = static_cast<long>(it - offsets_.begin()) - 1;
    return std::clamp(idx, 0L, count - 1);
}

void TableView::placeCell(TableViewCell* cell, long idx) {
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetOfIndex(idx));
    cell->setIdx(idx);
    if (!cell->getParent()) container_->addChild(cell);
}

// The delegate is told first, while the cell still has its row and parent. The retain must come
// before removeChild, which could otherwise drop the last reference. The cell is erased from
// used_, so callers loop over a copy of that list.
void TableView::recycle(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    std::erase(used_, cell);
    if (touchedCell_ == cell) touchedCell_ = nullptr;
    cell->retain();
    freed_.push_back(cell);
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.front();
    freed_.erase(freed_.begin());
    cell->autorelease();  // the data source hands it back to the table, which keeps it
    return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (auto* c : used_)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

void TableView::showVisibleCells() {
    if (!dataSource_ || !container_) return;
    long count = numberOfCells();
    if (count == 0) {
        for (auto* cell : std::vector<TableViewCell*>(used_)) recycle(cell);
        return;
    }
    // The window in the container's space.
    Vec2 offset = getContentOffset();
    // The small inset leaves out rows that only touch an edge: bottom-up with starts 0, 40, 100
    // and a window of 100 at offset 0, 99.99 ends at row 1 where 100 would add row 2.
    Vec2 lo(-offset.x + 0.01f, -offset.y + 0.01f);
    Vec2 hi(-offset.x + viewSize_.width - 0.01f, -offset.y + viewSize_.height - 0.01f);
    long a = indexAt(lo), b = indexAt(hi);
    // Top-down, the lower edge falls on the higher row, so the two are put in order.
    long first = std::min(a, b), last = std::max(a, b);
    // Recycling precedes fetching, so the data source can dequeue the cells that just left.
    for (auto* cell : std::vector<TableViewCell*>(used_))
        if (cell->getIdx() < first || cell->getIdx() > last || cell->getIdx() >= count) recycle(cell);
    for (long i = first; i <= last; ++i) {
        if (cellAtIndex(i)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, i);
        if (!cell) {
            engineLog("TableView: the data source gave no cell for a row");
            continue;
        }
        if (cell->getParent() && cell->getParent() != container_) {
            engineLog("TableView: a cell that belongs elsewhere is not shown");
            continue;
        }
        placeCell(cell, i);
        used_.push_back(cell);
    }
}

void TableView::updateCellAtIndex(long idx) {
    if (idx < 0 || idx >= numberOfCells() || !dataSource_) return;
    if (auto* old = cellAtIndex(idx)) recycle(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) return;
    placeCell(cell, idx);
    used_.push_back(cell);
}

void TableView::insertCellAtIndex(long) { updateContentSize(); }

// All shown cells go back, because the rows after idx now have other numbers. The data source must
// already report the new count.
void TableView::removeCellAtIndex(long idx) {
    if (auto* cell = cellAtIndex(idx)) recycle(cell);
    for (auto* c : std::vector<TableViewCell*>(used_)) recycle(c);
    updateContentSize();
}

void TableView::scrollViewDidScroll(ScrollView*) {
    showVisibleCells();
    if (tableDelegate_) tableDelegate_->scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAt(Touch* touch) const {
    if (!container_ || numberOfCells() == 0) return nullptr;
    Vec2 p = container_->convertTouchToNodeSpace(touch);
    Size c = container_->getContentSize();
    // indexAt clamps, so without this test a point past the content would hit the first or last
    // row.
    if (p.x < 0 || p.y < 0 || p.x > c.width || p.y > c.height) return nullptr;
    return cellAtIndex(indexAt(p));
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    touchedCell_ = cellAt(touch);
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (touchedCell_ && isTouchMoved()) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (touchedCell_ && !isTouchMoved() && viewRect().containsPoint(touch->getLocation())) {
        TableViewCell* cell = touchedCell_;
        // Cleared before the calls, as the delegate may reload the table from inside them.
        touchedCell_ = nullptr;
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell);
            tableDelegate_->tableCellTouched(this, cell);
        }
    }
    touchedCell_ = nullptr;
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
    touchedCell_ = nullptr;
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace cocos2d::extension

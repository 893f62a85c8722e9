#pragma once
// A scrolling list of cells from a data source: only the rows in view are
// made (or taken from the reuse queue), placed top-down or bottom-up, and a
// tap that did not drag reports its cell to the delegate.
#include <vector>

#include "engine/extension/ScrollView.h"

namespace cocos2d::extension {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, long /*idx*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* /*table*/) { return Size::ZERO; }
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container = nullptr);
    bool initWithViewSize(Size size, Node* container = nullptr);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { tableDelegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything; the offset goes back to the first row.
    void reloadData();
    void updateCellAtIndex(long idx);
    void insertCellAtIndex(long idx);
    void removeCellAtIndex(long idx);
    // A cell that left the view, for reuse; null when there is none.
    TableViewCell* dequeueCell();
    // The cell shown for row `idx`, or null when that row is out of view.
    TableViewCell* cellAtIndex(long idx) const;
    long numberOfCells() const { return static_cast<long>(offsets_.empty() ? 0 : offsets_.size() - 1); }

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView*) override {}
    const char* getClassName() const override { return "TableView"; }

    TableView() = default;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void updateContentSize();
    void showVisibleCells();
    void placeCell(TableViewCell* cell, long idx);
    void recycle(TableViewCell* cell);
    long indexAt(Vec2 containerPoint) const;
    Vec2 offsetOfIndex(long idx) const;
    TableViewCell* cellAt(Touch* touch) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> offsets_;  // start of each row along the direction, and the total
    std::vector<TableViewCell*> used_;
    std::vector<TableViewCell*> freed_;
    TableViewCell* touchedCell_ = nullptr;
    bool firstLayout_ = true;
};

}  // namespace cocos2d::extension

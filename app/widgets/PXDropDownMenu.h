#pragma once
// A drop-down list laid over a form: rows 40 high with centred titles from
// its data source, at most five shown at a time (more scroll). The owner
// tags it with the control that opened it; a row tap tells the delegate and
// closes the list.
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

class PXDropDownMenu;

class PXDropDownMenuDataSource {
public:
    virtual ~PXDropDownMenuDataSource() = default;
    virtual long dropDownMenuNumberOfRows(PXDropDownMenu&) = 0;
    virtual std::string dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) = 0;
};

class PXDropDownMenuDelegate {
public:
    virtual ~PXDropDownMenuDelegate() = default;
    virtual void dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) {}
};

class PXDropDownMenu : public platform::View,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr long kDefaultVisibleRows = 5;

    // initWithFrame:
    static std::shared_ptr<PXDropDownMenu> make(const platform::Rect& frame);
    explicit PXDropDownMenu(const platform::Rect& frame);
    const char* className() const override { return "PXDropDownMenu"; }

    void setMenuDataSource(std::weak_ptr<PXDropDownMenuDataSource> d) { dataSource_ = std::move(d); }
    void setMenuDelegate(std::weak_ptr<PXDropDownMenuDelegate> d) { delegate_ = std::move(d); }
    // Rows shown before the list scrolls (a number field's list shows three).
    void setMaxVisibleRows(long rows) { maxVisibleRows_ = rows; }
    // Asks the data source again and sizes the list to its rows.
    void reloadData();
    // Out of its view, without data source and delegate; nothing when in no view.
    void dismiss();
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

private:
    void build();

    std::shared_ptr<platform::TableView> table_;
    std::weak_ptr<PXDropDownMenuDataSource> dataSource_;
    std::weak_ptr<PXDropDownMenuDelegate> delegate_;
    long maxVisibleRows_ = kDefaultVisibleRows;
};

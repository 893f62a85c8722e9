/*
 * Keeps a table in step with rows_: the setters change the rows and reload, and the table calls
 * back for cells and taps. A subclass hands over its rows with setRows and acts on a tap in
 * didSelectRow. Rows may be set before the table exists, as each reload is guarded and the table
 * reads rows_ when it first draws.
 */
#include "features/account/RowListViewController.h"

#include "app/widgets/UIViewBadge.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

void RowListViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    auto self = sharedAs<RowListViewController>();
    table_ = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    table_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    // Both references are weak because the controller owns the table; strong ones would keep the
    // two alive through each other.
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(table_);
}

void RowListViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    if (table_) table_->reloadData();  // dots the store has cleared meanwhile go
}

void RowListViewController::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    if (table_) table_->reloadData();
}

// A row that is to get a detail later must start with one, if only an empty string: the cell's
// style is chosen when the cell is first made. An unknown key changes no row.
void RowListViewController::setRowDetail(const std::string& key, const std::string& detail) {
    for (auto& row : rows_)
        if (row.key == key) row.detail = detail;
    if (table_) table_->reloadData();
}

// The pointer leads into rows_ and lasts only until setRows replaces them. It is null for an
// unknown key, and the first match wins.
const RowListViewController::Row* RowListViewController::row(const std::string& key) const {
    for (const auto& row : rows_)
        if (row.key == key) return &row;
    return nullptr;
}

TableViewCellPtr RowListViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const Row& row = rows_[std::size_t(path.row)];
    // One identifier per row: a cell keeps its row's badge binding.
    const std::string identifier = "row-" + row.key;
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(row.detail ? TableViewCellStyle::Value1 : TableViewCellStyle::Default, identifier);
        if (row.detail) {
            cell->detailTextLabel()->setFont(Font::systemFontOfSize(13));
            cell->detailTextLabel()->setTextColor(Color::rgb(117, 117, 117));
        }
    }
    // Texts are set on each pass, outside the creation branch, since a reused cell still shows
    // what it held before.
    cell->textLabel()->setText(row.title);
    if (row.detail) cell->detailTextLabel()->setText(*row.detail);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    auto label = cell->textLabel();
    if (row.badgeId) {
        UIViewBadge::setBadgeId(*label, row.badgeId);
        UIViewBadge::setBadgeCenterOffset(*label, {4, 4});
        UIViewBadge::refreshBadge(*label);
    }
    return cell;
}

void RowListViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    if (std::size_t(path.row) >= rows_.size()) return;
    // A tap on a row with a dot marks its badge seen.
    if (auto cell = table.cellForRowAtIndexPath(path); cell && rows_[std::size_t(path.row)].badgeId)
        UIViewBadge::clearBadge(*cell->textLabel());
    // Called after the dot is cleared, as the subclass may open another screen here. The row is a
    // reference into rows_, so an override must not use it after calling setRows.
    didSelectRow(rows_[std::size_t(path.row)]);
}

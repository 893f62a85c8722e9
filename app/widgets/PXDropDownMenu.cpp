/*
 * Stands between a table view and the menu's own data source and delegate: the table asks this
 * class for rows and cells, and the class passes the questions and the taps on. A menu is created
 * with make(), given its data source, and sized by reloadData(), which has to run again when the
 * rows change. Source and delegate are held weakly, so the menu keeps neither alive.
 */
#include "app/widgets/PXDropDownMenu.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {
constexpr long kTitleTag = 1;
}

std::shared_ptr<PXDropDownMenu> PXDropDownMenu::make(const Rect& frame) {
    auto menu = std::make_shared<PXDropDownMenu>(frame);
    // Building waits until a shared pointer owns the menu, because build() hands the table weak
    // pointers made from it; the constructor could not do that.
    menu->build();
    return menu;
}

PXDropDownMenu::PXDropDownMenu(const Rect& frame) : View(frame) {}

void PXDropDownMenu::build() {
    setBackgroundColor(Color::white());
    layer()->setCornerRadius(4);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(Color::rgb(0xd2, 0xd2, 0xd2));
    // Without clipping, the rows would paint over the rounded corners.
    setClipsToBounds(true);
    table_ = std::make_shared<TableView>(bounds(), TableViewStyle::Plain);
    table_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table_->setShowsVerticalScrollIndicator(false);
    auto self = sharedAs<PXDropDownMenu>();
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    addSubview(table_);
}

void PXDropDownMenu::reloadData() {
    const long rows = tableViewNumberOfRowsInSection(*table_, 0);
    // Half a row more than may show hints that the list scrolls.
    const double high = rows > maxVisibleRows_ ? (double(maxVisibleRows_) + 0.5) * kRowHeight : kRowHeight * double(rows);
    // Origin and width stay, so the list grows downwards from its place. With the default limit, 3
    // rows give 120 and 8 rows give 5.5 * 40 = 220. The table takes its frame from bounds(), so it
    // follows after setFrame().
    Rect f = frame();
    f.size.height = high;
    setFrame(f);
    table_->setFrame(bounds());
    table_->reloadData();
}

void PXDropDownMenu::dismiss() {
    // A repeated call ends here, as when the delegate has already dismissed the menu during a tap.
    if (!superview()) return;
    removeFromSuperview();
    dataSource_.reset();
    delegate_.reset();
}

long PXDropDownMenu::tableViewNumberOfRowsInSection(TableView&, long) {
    auto source = dataSource_.lock();
    // A source that is gone or reports a negative count gives an empty list.
    return source ? std::max(0L, source->dropDownMenuNumberOfRows(*this)) : 0;
}

TableViewCellPtr PXDropDownMenu::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("menu");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "menu");
        const double w = frame().size.width;
        auto title = std::make_shared<Label>(Rect{0, 0, w, kRowHeight});
        title->setTag(kTitleTag);
        title->setFont(Font::systemFontOfSize(12));
        title->setTextColor(Color::rgb(0x31, 0x31, 0x31));
        title->setTextAlignment(TextAlignment::Center);
        cell->contentView()->addSubview(title);
        auto line = std::make_shared<View>(Rect{0, kRowHeight - 0.5, w, 0.5});
        line->setBackgroundColor(Color::rgb(0xd2, 0xd2, 0xd2));
        cell->contentView()->addSubview(line);
    }
    auto source = dataSource_.lock();
    // New and reused cells both pass here: the label is found by its tag and only its text is
    // replaced, so a reused cell shows no title from its former row.
    auto title = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kTitleTag));
    title->setText(source ? source->dropDownMenuTitleForRowAtIndexPath(*this, path) : "");
    return cell;
}

void PXDropDownMenu::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    // Holds the menu until the method ends, since the delegate or the removal from the superview
    // may drop the last other reference. The delegate is told before dismiss(), which clears it.
    auto keep = sharedAs<PXDropDownMenu>();
    table.deselectRowAtIndexPathAnimated(path, false);
    if (auto d = delegate_.lock()) d->dropDownMenuDidSelectRowAtIndexPath(*this, path);
    dismiss();
}

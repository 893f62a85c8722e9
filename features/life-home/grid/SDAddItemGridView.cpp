/*
 * Puts a hidden module back on the home grid when its corner icon is tapped, by rewriting the
 * module's position and desktop flag in the cache table. It reuses the base grid's tile list,
 * dragging and layout, and replaces the steps that report to a delegate or number the tiles. The
 * count of modules already on the home grid drives both the limit check and the numbering.
 */
#include "features/life-home/grid/SDAddItemGridView.h"

#include "features/life-home/bills/LifeText.h"
#include "features/life-home/grid/SDHomeGridViewListItemView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace platform;
using lifetext::localized;

std::shared_ptr<SDAddItemGridView> SDAddItemGridView::make(const Rect& frame) {
    return std::make_shared<SDAddItemGridView>(frame);
}

long SDAddItemGridView::desktopCount() {
    return long(sqlite().getShenghuoDataByDesktop(Sqlite::kTable, "yes").value_or(Value::array()).size());
}

// Hidden modules are numbered after those on the home grid: with 7 modules there, the tile at
// index 2 is written as 9.
long SDAddItemGridView::dropSequenceOffset() { return desktopCount(); }

bool SDAddItemGridView::respondsToSelect() const {
    auto delegate = addDelegate_.lock();
    return delegate && delegate->respondsToSelectItemAtIndex();
}

void SDAddItemGridView::selectItemAtIndex(long index) {
    if (auto delegate = addDelegate_.lock()) delegate->addGrideViewSelectItemAtIndex(*this, index);
}

void SDAddItemGridView::itemsChanged() {
    if (auto delegate = addDelegate_.lock()) delegate->addGrideViewDidChangeItems(*this);
}

void SDAddItemGridView::iconTapped(SDHomeGridViewListItemView& tile) {
    // Keeps the grid alive to the end of the method, even if a delegate call below releases the
    // last outside reference.
    auto keep = sharedAs<SDAddItemGridView>();
    const long D = desktopCount();
    if (D >= kDesktopLimit) {
        auto window = Application::sharedApplication().keyWindow();
        if (!window) return;
        addAlert_ = std::make_shared<PelixAlertView>(window->bounds());
        // The grid owns the alert, so the alert gets only a weak reference back; a strong one
        // would keep both alive.
        addAlert_->setAlertDelegate(std::weak_ptr<PelixAlertDeleate>(sharedAs<SDAddItemGridView>()));
        addAlert_->initFrameWithTitleMessageCancelBtnSureBtn(localized("dialog_tip"), localized("first_full_remove_some"), "",
                                                            localized("dialog_ok"));
        window->addSubview(addAlert_);
        return;
    }
    // Copied because the tile may be destroyed once it has left the list and its superview.
    const std::string id = tile.itemModel().moduleId;
    auto& cells = items();
    if (const long at = indexOf(&tile); at >= 0) cells.erase(cells.begin() + at);
    tile.removeFromSuperview();

    // Positions as stored before this add: the module leaves its place and
    // the hidden modules before it move one back.
    const Value all = sqlite().getShenghuoData(Sqlite::kTable).value_or(Value::array());
    // Stays -1 when the table has no row for the module, and the shifting loop below then does not
    // run.
    long position = -1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (Sqlite::rowText(all[i], Sqlite::Column::ModuleId) == id) position = long(i);
    writeSequence(id, D);
    sqlite().updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, id, Sqlite::name(Sqlite::Column::Desktop), "yes");
    // With D = 3 and the module at index 5, the module has taken 3, and rows 3 and 4 now get 4 and
    // 5. Rows after index 5 keep their numbers.
    for (long i = D; i < position && i < long(all.size()); ++i)
        writeSequence(Sqlite::rowText(all[std::size_t(i)], Sqlite::Column::ModuleId), i + 1);
    // Called after the writes, so a delegate that reads the cache sees the new order. It leads to
    // the override of itemsChanged, so an add is reported twice: first as a change, then as a move
    // to the home grid.
    saveItemsSettingCache();
    animateLayout(0.4);
    if (auto delegate = addDelegate_.lock()) delegate->addGrideViewDeleteDidChangeItems(*this);
}

void SDAddItemGridView::clickAtSureBtn(PelixAlertView& alert) {
    // The reset below may destroy the alert, so the parameter must not be used after it.
    if (&alert != addAlert_.get()) return;
    addAlert_->removeFromSuperview();
    addAlert_.reset();
    if (auto pressed = currentPressedView(); pressed && !pressed->hidenIcon()) pressed->setHidenIcon(true);
}

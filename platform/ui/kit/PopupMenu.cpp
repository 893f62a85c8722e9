/*
 * Puts a column of buttons in a panel over a view and reports the one tapped. Showing a menu first
 * closes the one on show, then adds a new menu as large as the view, lays out its rows with place
 * and records it in the weak static pointer that current and dismissMenu share. A tapped row goes
 * to choose, which closes the menu before calling back; a touch that ends on the menu itself
 * closes it without a call.
 */
#include "platform/ui/kit/PopupMenu.h"

#include <algorithm>

#include "platform/ui/Button.h"

namespace platform {

namespace {
constexpr double kRowHeight = 44, kArrow = 10, kInset = 8;
// Weak, so this record does not keep a menu alive once its owners let it go.
std::weak_ptr<PopupMenu>& shown() {
    static std::weak_ptr<PopupMenu> m;
    return m;
}
}  // namespace

std::shared_ptr<PopupMenu> PopupMenu::current() { return shown().lock(); }

void PopupMenu::dismissMenu() {
    if (auto m = current()) m->removeFromSuperview();
    shown().reset();
}

std::shared_ptr<PopupMenu> PopupMenu::showMenuInViewFromRectMenuItems(const std::shared_ptr<View>& view,
                                                                      const Rect& fromRect,
                                                                      std::vector<PopupMenuItem> items,
                                                                      Selection selected) {
    dismissMenu();
    if (!view || items.empty()) return nullptr;
    auto menu = std::make_shared<PopupMenu>(Rect({}, view->bounds().size), std::move(items), std::move(selected));
    view->addSubview(menu);
    // Comes after construction because the row actions need shared_from_this, which does not work
    // inside the constructor.
    menu->place(fromRect);
    shown() = menu;
    return menu;
}

PopupMenu::PopupMenu(const Rect& frame, std::vector<PopupMenuItem> items, Selection selected)
    : View(frame), items_(std::move(items)), selected_(std::move(selected)) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
    panel_ = std::make_shared<View>();
    panel_->setBackgroundColor(Color::black().withAlpha(0.8));
    panel_->layer()->setCornerRadius(6);
    addSubview(panel_);
}

void PopupMenu::place(const Rect& fromRect) {
    Font font = Font::systemFontOfSize(16);
    double width = 0;
    std::vector<std::shared_ptr<Button>> rows;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto b = std::make_shared<Button>();
        b->setTitleForState(items_[i].title);
        b->setTitleColorForState(Color::white());
        b->titleLabel()->setFont(font);
        if (items_[i].image) b->setImageForState(items_[i].image);
        b->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        b->setContentEdgeInsets({0, 12, 0, 12});
        b->setTag(static_cast<long>(i));
        std::weak_ptr<PopupMenu> weak = std::static_pointer_cast<PopupMenu>(shared_from_this());
        b->addTargetActionForControlEvents(
            [weak, i](Control&) {
                if (auto m = weak.lock()) m->choose(i);
            },
            ControlEventTouchUpInside);
        width = std::max(width, b->sizeThatFits({}).width);
        rows.push_back(b);
    }
    Rect b = bounds();
    width = std::min(std::max(width + 8, 120.0), b.width() - 2 * kInset);
    double height = kRowHeight * static_cast<double>(rows.size());
    // Below the rectangle when it fits, else above it.
    up_ = fromRect.maxY() + kArrow + height <= b.height() - kInset || fromRect.minY() - kArrow - height < kInset;
    // For a view 480 high, a rectangle from 400 to 440 and three rows (132), the panel would end
    // at 582 below, past 472, so it goes above at 400 - 10 - 132 = 258. When neither side fits, it
    // goes below.
    double y = up_ ? fromRect.maxY() + kArrow : fromRect.minY() - kArrow - height;
    double x = std::clamp(fromRect.midX() - width / 2, kInset, std::max(kInset, b.width() - kInset - width));
    panel_->setFrame(Rect(x, y, width, height));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setFrame(Rect(0, kRowHeight * static_cast<double>(i), width, kRowHeight));
        panel_->addSubview(rows[i]);
    }
}

void PopupMenu::choose(std::size_t index) {
    // Closing may drop the last owner of the menu, so it is held here, and the callback and item
    // are copied. The callback runs last, so a menu it shows is not closed by this dismissal.
    auto keep = shared_from_this();
    auto selected = selected_;
    auto item = items_[index];
    dismissMenu();
    if (selected) selected(item, index);
}

void PopupMenu::touchesEndedWithEvent(const TouchSet&, const Event&) {
    // A touch outside the entries.
    dismissMenu();
}

}  // namespace platform

/*
 * Lays out a bar for the last of its items. Setters and item changes only store a value and ask
 * for layout; layoutSubviews then takes down the views it placed before, paints background and
 * shadow, places the back button and the items inward from both edges, and fits the title into
 * what remains. The local edges `left` and `right` carry the space used so far from step to step,
 * so the order of placing decides the positions.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace platform {

NavigationBar::NavigationBar() : View(Rect{0, 20, Screen::mainScreen().bounds().width(), Height}) {
    backgroundView_ = std::make_shared<ImageView>();
    shadowView_ = std::make_shared<ImageView>();
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    backButton_ = Button::buttonWithType(ButtonType::System);
    backButton_->setAccessibilityLabel("Back");
    // onBack is read at the time of the tap, so it can be set or replaced after construction;
    // while it is empty a tap does nothing.
    backButton_->addTargetActionForControlEvents([this](Control&) {
        if (onBack) onBack();
    }, ControlEventTouchUpInside);
    addSubview(backgroundView_);
    addSubview(shadowView_);
}

void NavigationBar::setItems(std::vector<NavigationItemPtr> items) {
    // Old items are unhooked before the new ones are hooked, or an item present in both lists
    // would lose its callback. Entries must not be null.
    for (auto& i : items_) i->onChange = nullptr;
    items_ = std::move(items);
    for (auto& i : items_) i->onChange = [this] { setNeedsLayout(); };
    setNeedsLayout();
}

void NavigationBar::setBackgroundImageForBarMetrics(ImagePtr image, BarMetrics) {
    background_ = std::move(image);
    setNeedsLayout();
}

// Remembers a view for removal in the next layout. The references are weak, so this list keeps no
// item's view alive.
void NavigationBar::track(const std::shared_ptr<View>& v) {
    managed_.push_back(v);
    if (v->superview().get() != this) addSubview(v);
}

void NavigationBar::layoutSubviews() {
    // Take down what the last layout put up; screens' own subviews stay.
    for (auto& w : managed_)
        if (auto v = w.lock(); v && v->superview().get() == this) v->removeFromSuperview();
    managed_.clear();
    Rect b = bounds();
    ViewAnimation::performWithoutAnimation([&] {
        // The background reaches up behind the status bar.
        backgroundView_->setFrame({0, -20, b.width(), b.height() + 20});
        backgroundView_->setImage(background_);
        Color fill = barTint_ ? *barTint_ : (barStyle_ == BarStyle::Black ? Color::black() : Color::rgb(248, 248, 248));
        // 0.96 is a ceiling: an opaque fill drops to it, while a tint with alpha 0.5 stays at 0.5.
        if (translucent_ && !background_) fill = fill.withAlpha(std::min(fill.alpha, 0.96));
        backgroundView_->setBackgroundColor(background_ ? std::nullopt : std::optional<Color>(fill));
        double sh = shadow_ ? shadow_->size().height : 0.5;
        shadowView_->setFrame({0, b.height(), b.width(), sh});
        shadowView_->setImage(shadow_);
        shadowView_->setBackgroundColor(shadow_ ? std::nullopt : std::optional<Color>(Color::black().withAlpha(0.3)));
    });
    auto top = topItem();
    if (!top) return;
    Color tint = tintColor();
    double left = 8, right = b.width() - 8;
    // Puts a view at the next free slot and moves that edge past it plus a gap of 8. In a bar 320
    // wide, a first view 60 wide gets x = 8 and moves left to 76; from the right it gets x = 252
    // and moves right to 244. A view without a size gets 44 by the bar's height.
    auto place = [&](const std::shared_ptr<View>& v, bool fromLeft) {
        if (!v) return;
        Rect f = v->frame();
        double w = f.width() > 0 ? f.width() : 44, h = f.height() > 0 ? std::min(f.height(), b.height()) : b.height();
        double x = fromLeft ? left : right - w;
        ViewAnimation::performWithoutAnimation([&] { v->setFrame({x, (b.height() - h) / 2, w, h}); });
        track(v);
        // A hidden item keeps its place but leaves its room to the title.
        if (v->isHidden()) return;
        if (fromLeft) left = x + w + 8;
        else right = x - 8;
    };
    auto back = backItem();
    // When the top item has left items of its own, the back button shows only if they are marked
    // as supplementing it.
    bool showBack = back && !top->hidesBackButton() && (top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton());
    if (showBack) {
        std::string t = back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
        // In a bar 320 wide, a title wider than about 106.7 gives way to "Back".
        if (t.empty() || TextLayout::sizeWithFont(t, Font::systemFontOfSize(17)).width > b.width() / 3) t = "Back";
        backButton_->setTitleForState(t);
        backButton_->setTitleColorForState(tint);
        backButton_->setImageForState(backIndicator_);
        backButton_->titleLabel()->setFont(Font::systemFontOfSize(17));
        backButton_->sizeToFit();
        place(backButton_, true);
    }
    for (auto& item : top->leftBarButtonItems()) {
        if (item->isSpace()) {
            left += item->width();
            continue;
        }
        place(item->view(), true);
    }
    // Placing runs from the right edge inward, so the first item ends up outermost. A space only
    // moves the edge, without the gap of 8.
    for (auto& item : top->rightBarButtonItems()) {
        if (item->isSpace()) {
            right -= item->width();
            continue;
        }
        place(item->view(), false);
    }
    // The title keeps to the middle of the bar, inside the room the items leave.
    double room = std::max(0.0, std::min(b.width() / 2 - left, right - b.width() / 2)) * 2;
    if (auto tv = top->titleView()) {
        Rect f = tv->frame();
        // A title view with a width keeps it even beyond the room; only one without a width takes
        // the room. With left 76 and right 312 in a bar 320 wide, the room is min(84, 152) * 2 =
        // 168.
        double w = std::min(f.width() > 0 ? f.width() : room, std::max(room, f.width()));
        double h = f.height() > 0 ? std::min(f.height(), b.height()) : b.height();
        ViewAnimation::performWithoutAnimation([&] { tv->setFrame({(b.width() - w) / 2, (b.height() - h) / 2, w, h}); });
        track(tv);
    } else if (!top->title().empty()) {
        titleLabel_->setText(top->title());
        titleLabel_->setFont(titleAttributes_.font ? *titleAttributes_.font : Font::boldSystemFontOfSize(17));
        titleLabel_->setTextColor(titleAttributes_.foregroundColor ? *titleAttributes_.foregroundColor
                                  : barStyle_ == BarStyle::Black ? Color::white() : Color::black());
        // A title too wide for the middle moves off centre into the room beside
        // the items before it is cut.
        double w = std::min(std::max(0.0, right - left), titleLabel_->sizeThatFits({}).width);
        // With left 76, right 312 and a title 200 wide in a bar of 320, the centred x of 60 would
        // overlap the left items, so it becomes 76. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp requires.
        double x = std::clamp((b.width() - w) / 2, left, std::max(left, right - w));
        ViewAnimation::performWithoutAnimation([&] { titleLabel_->setFrame({x, 0, w, b.height()}); });
        track(titleLabel_);
    }
}

}  // namespace platform

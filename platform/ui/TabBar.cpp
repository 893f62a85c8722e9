/*
 * Lays out a row of tab buttons and carries taps on them to the bar's delegate. A TabBarItem holds
 * the data and lazily makes its button; the bar installs a tap handler on the item, which leads
 * back to itemTapped. Changes to an item or the bar just ask for layout, and the bar's
 * layoutSubviews then gives each button its frame, selection and colours. The links back from
 * button to item and from handler to bar are weak, because the owning links run the other way.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {
constexpr double kButtonInset = 2;  // points off each side of a button's slot
// The view of one tab: image above the title, the badge at the top right.
class TabBarButton : public Control {
public:
    // The item is held weakly because it owns this view through view_; a strong pointer back would
    // keep both alive for good.
    explicit TabBarButton(std::weak_ptr<TabBarItem> item) : item_(std::move(item)) {
        image_ = std::make_shared<ImageView>();
        image_->setContentMode(ContentMode::Center);
        title_ = std::make_shared<Label>();
        title_->setFont(Font::systemFontOfSize(10));
        title_->setTextAlignment(TextAlignment::Center);
        badge_ = std::make_shared<Label>();
        badge_->setFont(Font::systemFontOfSize(13));
        badge_->setTextColor(Color::white());
        badge_->setTextAlignment(TextAlignment::Center);
        badge_->setBackgroundColor(Color::rgb(255, 59, 48));
        // Clips the badge's background to the rounded corners that layoutSubviews sets.
        badge_->layer()->setMasksToBounds(true);
        addSubview(image_);
        addSubview(title_);
        addSubview(badge_);
    }
    const char* className() const override { return "TabBarButton"; }
    std::string outlineState() const override {
        std::string s = Control::outlineState();
        if (auto i = item_.lock(); i && i->badgeValue()) s += (s.empty() ? "badge " : " badge ") + *i->badgeValue();
        return s;
    }
    // Copies the item's picture, title, colours and enabled state into the subviews. It reads
    // isSelected(), so the selection has to be set before this is called.
    void configure(const Color& tint, const Color& normal) {
        auto item = item_.lock();
        if (!item) return;
        bool sel = isSelected();
        // Without a picture for the selected state, the ordinary one is used and the tint alone
        // marks the choice.
        ImagePtr img = sel && item->selectedImage() ? item->selectedImage() : item->image();
        if (img && img->renderingMode() != ImageRenderingMode::AlwaysOriginal) img = img->imageWithTintColor(sel ? tint : normal);
        image_->setImage(img);
        if (item->imageLayoutIntents()) LayoutCheck::allow(image_, item->imageLayoutIntents(), item->imageLayoutReason());
        title_->setText(item->title());
        TextAttributes a = item->titleTextAttributesForState(sel ? ControlStateSelected : ControlStateNormal);
        // A colour from the item's own attributes wins over the bar's tint and grey.
        title_->setTextColor(a.foregroundColor ? *a.foregroundColor : (sel ? tint : normal));
        if (a.font) title_->setFont(*a.font);
        setEnabled(item->isEnabled());
        setNeedsLayout();
    }
    void layoutSubviews() override {
        auto item = item_.lock();
        Rect b = bounds();
        Point off = item ? item->titlePositionAdjustment() : Point{};
        EdgeInsets in = item ? item->imageInsets() : EdgeInsets{};
        bool hasTitle = item && !item->title().empty();
        // In a button 49 high with a title, the image area runs from 2 to 33 and the title from 34
        // to 47. Without a title the image gets the whole height below the top 2 points.
        double imageBottom = hasTitle ? b.height() - 16 : b.height();
        image_->setFrame(Rect{0, 2, b.width(), imageBottom - 2}.inset(in));
        title_->setFrame({off.x, b.height() - 15 + off.y, b.width(), 13});
        title_->setHidden(!hasTitle);
        if (item && item->badgeValue()) {
            std::string text = *item->badgeValue();
            // An empty badge text gives a plain dot 10 across. Otherwise the width is the text's
            // plus 10 but at least 18, so that one digit still makes a circle: text 5 wide gives
            // 18, text 20 wide gives 30.
            double w = text.empty() ? 10 : std::max(18.0, std::ceil(TextLayout::sizeWithFont(text, badge_->font()).width) + 10);
            double h = text.empty() ? 10 : 18;
            badge_->setText(text);
            badge_->setFrame({b.width() / 2 + 8, 2, w, h});
            badge_->layer()->setCornerRadius(h / 2);
            badge_->setHidden(false);
            bringSubviewToFront(badge_);
        } else {
            badge_->setHidden(true);
        }
    }

private:
    std::weak_ptr<TabBarItem> item_;
    std::shared_ptr<ImageView> image_;
    std::shared_ptr<Label> title_, badge_;
};
}  // namespace

void TabBarItem::setTitleTextAttributesForState(const TextAttributes& a, unsigned state) {
    (state & ControlStateSelected ? selectedAttributes_ : normalAttributes_) = a;
    changed();
}

TextAttributes TabBarItem::titleTextAttributesForState(unsigned state) const {
    if (state & ControlStateSelected) {
        // Works on a copy, so merging in the selected attributes leaves the normal ones as they
        // were.
        TextAttributes a = normalAttributes_;
        a.merge(selectedAttributes_);
        return a;
    }
    return normalAttributes_;
}

std::shared_ptr<Control> TabBarItem::view() {
    if (!view_) {
        view_ = std::make_shared<TabBarButton>(weak_from_this());
        // The action is stored in the view, which the item owns, so it must not own the item.
        // tapHandler_ is looked up at the time of the tap, which lets a bar replace or clear it
        // later.
        std::weak_ptr<TabBarItem> weak = weak_from_this();
        view_->addTargetActionForControlEvents([weak](Control&) {
            if (auto item = weak.lock(); item && item->tapHandler_) item->tapHandler_();
        }, ControlEventTouchUpInside);
    }
    return view_;
}

// Asking the button alone is not enough: the title, picture and colours are copied in by
// configure, which the bar's layout calls.
void TabBarItem::changed() {
    if (view_) {
        view_->setNeedsLayout();
        if (auto bar = view_->superview()) bar->setNeedsLayout();
    }
}

TabBar::TabBar() : View(Rect{0, Screen::mainScreen().bounds().height() - Height, Screen::mainScreen().bounds().width(), Height}) {
    backgroundView_ = std::make_shared<ImageView>();
    shadowView_ = std::make_shared<ImageView>();
    addSubview(backgroundView_);
    addSubview(shadowView_);
}

void TabBar::setItems(std::vector<TabBarItemPtr> items) {
    for (auto& old : items_)
        if (std::find(items.begin(), items.end(), old) == items.end()) {
            // An item that leaves loses both its button and its handler, so it can no longer
            // report taps to this bar.
            old->view()->removeFromSuperview();
            old->setTapHandler(nullptr);
        }
    items_ = std::move(items);
    for (auto& item : items_) {
        auto v = item->view();
        if (v->superview().get() != this) addSubview(v);
        // Weak, since the bar holds the items and the items hold the handler. If no shared_ptr
        // owns the bar yet, this is empty and the taps do nothing.
        std::weak_ptr<TabBar> bar = std::static_pointer_cast<TabBar>(weak_from_this().lock());
        std::weak_ptr<TabBarItem> wi = item;
        item->setTapHandler([bar, wi] {
            auto b = bar.lock();
            auto i = wi.lock();
            if (b && i) b->itemTapped(i);
        });
    }
    // selected_ does not keep its item alive, so this also covers a chosen item that has been
    // freed since.
    if (!selectedItem() && !items_.empty()) selected_ = items_.front();
    setNeedsLayout();
}

void TabBar::setSelectedItem(const TabBarItemPtr& item) {
    selected_ = item;
    setNeedsLayout();
}

// The selection changes before the delegate hears of it, so a delegate that refuses the tap has to
// set the old item again. setSelectedItem does not call the delegate, so doing that starts no
// loop.
void TabBar::itemTapped(const TabBarItemPtr& item) {
    if (!item->isEnabled()) return;
    selected_ = item;
    setNeedsLayout();
    if (auto d = delegate_.lock()) d->tabBarDidSelectItem(*this, *item);
}

void TabBar::layoutSubviews() {
    Rect b = bounds();
    ViewAnimation::performWithoutAnimation([&] {
        backgroundView_->setFrame(b);
        backgroundView_->setImage(background_);
        Color fill = barTint_ ? *barTint_ : Color::rgb(248, 248, 248);
        backgroundView_->setBackgroundColor(background_ ? std::nullopt : std::optional<Color>(fill));
        double sh = shadow_ ? shadow_->size().height : 0.5;
        // The shadow sits just above the bar's top edge, outside its bounds: by default a line
        // half a point high at y = -0.5.
        shadowView_->setFrame({0, -sh, b.width(), sh});
        shadowView_->setImage(shadow_);
        shadowView_->setBackgroundColor(shadow_ ? std::nullopt : std::optional<Color>(Color::black().withAlpha(0.3)));
    });
    // Also keeps the division below from having a zero count.
    if (items_.empty()) return;
    // With a width of 320 and four items a slot is 80, so the second button starts at 82 and is 76
    // wide.
    double w = b.width() / items_.size();
    Color tint = selectedTint_ ? *selectedTint_ : tintColor();
    auto sel = selectedItem();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto v = std::static_pointer_cast<TabBarButton>(items_[i]->view());
        // Each button keeps 2 points off its slot's sides, as on the phone: the
        // last one ends before the screen's edge, and what hangs on its corner shows.
        ViewAnimation::performWithoutAnimation([&] { v->setFrame({w * i + kButtonInset, 0, w - 2 * kButtonInset, b.height()}); });
        // Has to come before configure, which picks the picture and colours from the selection.
        v->setSelected(items_[i] == sel);
        // The items not chosen in a grey that still reads on the bar (4.8:1).
        v->configure(tint, Color::rgb(110, 110, 110));
    }
}

}  // namespace platform

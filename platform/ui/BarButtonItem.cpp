/*
 * Holds the state of a bar item and copies it to a button through refreshButton(). The button is
 * made on the first call of view(), and from then on the setters defined here update that same
 * object. A tap travels back through a weak reference to performAction(), which runs the action
 * only while the item is enabled.
 */
#include "platform/ui/BarButtonItem.h"

namespace platform {
namespace {
const char* systemTitle(BarButtonSystemItem i) {
    switch (i) {
        case BarButtonSystemItem::Done: return "Done";
        case BarButtonSystemItem::Cancel: return "Cancel";
        case BarButtonSystemItem::Edit: return "Edit";
        case BarButtonSystemItem::Save: return "Save";
        case BarButtonSystemItem::Add: return "+";
        case BarButtonSystemItem::Search: return "Search";
        case BarButtonSystemItem::Refresh: return "Refresh";
        default: return "";
    }
}
}  // namespace

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}
BarButtonItem::BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}
BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}
BarButtonItem::BarButtonItem(BarButtonSystemItem item, Action action)
    : title_(systemTitle(item)), systemItem_(item), action_(std::move(action)) {}

void BarButtonItem::setTitle(const std::string& t) {
    title_ = t;
    refreshButton();
}
void BarButtonItem::setImage(ImagePtr i) {
    image_ = std::move(i);
    refreshButton();
}
void BarButtonItem::setEnabled(bool e) {
    enabled_ = e;
    // refreshButton() does not reach a custom view, so a custom control gets the state here.
    if (auto c = std::dynamic_pointer_cast<Control>(customView_)) c->setEnabled(e);
    refreshButton();
}
void BarButtonItem::setTintColor(std::optional<Color> c) {
    tint_ = c;
    refreshButton();
}

void BarButtonItem::performAction() {
    if (!enabled_ || !action_) return;
    // The action may release the last other reference to the item; this one keeps it alive until
    // the call returns. The item must be owned by a shared_ptr.
    auto keep = shared_from_this();
    action_(*this);
}

void BarButtonItem::refreshButton() {
    if (!button_) return;
    button_->setTitleForState(title_);
    button_->setImageForState(image_);
    button_->setEnabled(enabled_);
    if (tint_) button_->setTitleColorForState(*tint_);
    button_->titleLabel()->setFont(style_ == BarButtonItemStyle::Done ? Font::boldSystemFontOfSize(17)
                                                                       : Font::systemFontOfSize(17));
    button_->sizeToFit();
    Rect f = button_->frame();
    // A positive width_ replaces the fitted width, and the result is at least 30: a fitted 22
    // becomes 30, a width_ of 50 stays 50.
    button_->setFrame({f.x(), f.y(), std::max(width_ > 0 ? width_ : f.width(), 30.0), 44});
    if (auto s = button_->superview()) s->setNeedsLayout();
}

std::shared_ptr<View> BarButtonItem::view() {
    if (customView_) return customView_;
    if (isSpace()) return nullptr;
    if (!button_) {
        button_ = Button::buttonWithType(ButtonType::System);
        // The item owns the button and the button owns this handler, so a strong capture would
        // keep both alive forever.
        std::weak_ptr<BarButtonItem> weak = weak_from_this();
        button_->addTargetActionForControlEvents([weak](Control&) {
            if (auto item = weak.lock()) item->performAction();
        }, ControlEventTouchUpInside);
        // Brings over whatever was set before the button existed.
        refreshButton();
    }
    return button_;
}

}  // namespace platform

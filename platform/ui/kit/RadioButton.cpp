/*
 * Keeps at most one button of a group selected and draws the ring and dot icons. Touches,
 * setSelected and selectButtonAtIndex on a group all lead to RadioButtonGroup::select, which
 * clears the others and sets the chosen one. Group and buttons point at each other weakly, so
 * someone else must own both.
 */
#include "platform/ui/kit/RadioButton.h"

#include "platform/ui/GraphicsContext.h"

namespace platform {

// ---- group ----

void RadioButtonGroup::addButton(const std::shared_ptr<RadioButton>& b) {
    if (!b) return;
    // Takes the button out of its former group; adding it again to the same group moves it to the
    // end without a duplicate.
    if (auto old = b->group()) std::erase_if(old->buttons_, [&](auto& w) { return w.lock() == b; });
    buttons_.push_back(b);
    b->group_ = weak_from_this();
    // A button that arrives selected wins over the group's earlier choice, without calling
    // onChange.
    if (b->isSelected()) select(b.get(), false);
}

// Buttons that are gone are skipped, so indexes count the living ones and can shift.
std::vector<std::shared_ptr<RadioButton>> RadioButtonGroup::buttons() const {
    std::vector<std::shared_ptr<RadioButton>> out;
    for (auto& w : buttons_)
        if (auto b = w.lock()) out.push_back(b);
    return out;
}

std::shared_ptr<RadioButton> RadioButtonGroup::selectedButton() const {
    for (auto& b : buttons())
        if (b->isSelected()) return b;
    return nullptr;
}

long RadioButtonGroup::selectedIndex() const {
    auto all = buttons();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isSelected()) return static_cast<long>(i);
    return -1;
}

void RadioButtonGroup::selectButtonAtIndex(long index) {
    auto all = buttons();
    if (index < 0 || index >= static_cast<long>(all.size())) return;
    select(all[index].get(), true);
}

void RadioButtonGroup::deselectAll() {
    for (auto& b : buttons()) b->setSelectedQuietly(false);
}

// Uses setSelectedQuietly because RadioButton::setSelected would call back into select without
// end. Whether the choice changed is read before anything is set, so choosing the selected button
// again does not notify.
void RadioButtonGroup::select(RadioButton* chosen, bool notify) {
    bool changed = !chosen->isSelected();
    for (auto& b : buttons())
        if (b.get() != chosen) b->setSelectedQuietly(false);
    chosen->setSelectedQuietly(true);
    if (notify && changed && onChange) onChange(*chosen, selectedIndex());
}

// ---- button ----

RadioButton::RadioButton() : RadioButton(Rect{}) {}

RadioButton::RadioButton(const Rect& frame) : Button(frame) {
    makeIcons();
    setTitleColorForState(Color::black());
    setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    setTitleEdgeInsets({0, 6, 0, 0});
}

void RadioButton::setIconColor(const Color& c) {
    iconColor_ = c;
    makeIcons();
}

void RadioButton::makeIcons() {
    auto icon = [&](bool dot) {
        auto ctx = GraphicsContext::makeBitmap({18, 18}, 2);
        ctx->setStrokeColor(iconColor_);
        ctx->setLineWidth(1.5);
        ctx->strokeEllipseInRect(Rect(1, 1, 16, 16));
        if (dot) {
            ctx->setFillColor(iconColor_);
            // The 8-point dot sits in the middle of the 18-point icon: 5 + 8 + 5.
            ctx->fillEllipseInRect(Rect(5, 5, 8, 8));
        }
        return ctx->makeImage();
    };
    setImageForState(icon(false), ControlStateNormal);
    setImageForState(icon(true), ControlStateSelected);
    setImageForState(icon(true), ControlStateSelected | ControlStateHighlighted);
}

void RadioButton::setSelected(bool s) {
    // Only selecting goes through the group; deselecting clears this button alone and can leave
    // the group with no choice.
    if (auto g = group(); g && s) g->select(this, false);
    else Button::setSelected(s);
}

void RadioButton::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    // Selected first, so that the button's own actions see the new choice.
    if (isEnabled() && !touches.empty() && isInsideForTracking(touches.front()->locationInView(this))) {
        if (auto g = group()) g->select(this, true);
        else Button::setSelected(true);
    }
    Button::touchesEndedWithEvent(touches, event);
}

}  // namespace platform

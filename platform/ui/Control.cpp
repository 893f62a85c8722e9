/*
 * Keeps a control's state flags, follows a touch through its phases and runs the registered
 * actions. The touch handlers first update tracking, inside and highlight, then send one event
 * mask, so actions see the new state. State setters return early when nothing changes; otherwise
 * they call stateDidChange and ask for layout and display.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

void Control::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Cleared directly rather than through setHighlighted, so that stateDidChange runs once for
    // the whole change.
    if (!e) highlighted_ = false;
    stateDidChange();
    setNeedsLayout();
    setNeedsDisplay();
}

void Control::setSelected(bool s) {
    if (s == selected_) return;
    selected_ = s;
    stateDidChange();
    setNeedsLayout();
    setNeedsDisplay();
}

void Control::setHighlighted(bool h) {
    if (h == highlighted_) return;
    highlighted_ = h;
    stateDidChange();
    setNeedsLayout();
    setNeedsDisplay();
}

// The flags combine: a disabled, selected control gives 2 | 4 = 6.
unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

Control::ActionId Control::addTargetActionForControlEvents(Action action, unsigned events) {
    ActionId id = nextId_++;
    actions_.push_back({id, events, std::move(action)});
    return id;
}

void Control::removeAction(ActionId id) {
    std::erase_if(actions_, [&](const Entry& e) { return e.id == id; });
}

bool Control::hasActionsForControlEvents(unsigned events) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](const Entry& e) { return e.events & events; });
}

// The control must be owned by a shared_ptr, or shared_from_this throws; holding it keeps the
// control alive if an action drops the last other reference. Because a copy is walked, an action
// removed during the send still runs and one added waits for the next send.
void Control::sendActionsForControlEvents(unsigned events) {
    auto keep = shared_from_this();
    auto copy = actions_;  // actions may add or remove actions
    for (auto& e : copy)
        if (e.events & events) e.action(*this);
}

void Control::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    if (!enabled_ || touches.empty()) return;
    const Touch& t = *touches.front();
    tracking_ = beginTrackingWithTouch(t, event);
    touchInside_ = true;
    setHighlighted(true);
    // Both bits go out in one send, so an action registered for both runs once on a repeated tap.
    sendActionsForControlEvents(t.tapCount() > 1 ? ControlEventTouchDown | ControlEventTouchDownRepeat
                                                 : ControlEventTouchDown);
}

void Control::touchesMovedWithEvent(const TouchSet& touches, const Event& event) {
    if (!enabled_ || touches.empty()) return;
    const Touch& t = *touches.front();
    bool inside = isInsideForTracking(t.locationInView(this));
    // The old value is needed to detect a crossing: moving from inside to outside sends
    // DragOutside together with DragExit.
    bool was = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    // Once the hook returns false, neither it nor the end hook is called for this touch, though
    // drag events are still sent.
    if (tracking_) tracking_ = continueTrackingWithTouch(t, event);
    unsigned ev = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    if (inside != was) ev |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(ev);
}

void Control::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    if (!enabled_ || touches.empty()) return;
    const Touch& t = *touches.front();
    // Judged by where the finger lifts, not by the last move; the 70-point margin means lifting 50
    // points outside still counts as inside.
    bool inside = isInsideForTracking(t.locationInView(this));
    if (tracking_) endTrackingWithTouch(t, event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

// There is no enabled check, so a control disabled during a touch still has its tracking and
// highlight reset.
void Control::touchesCancelledWithEvent(const TouchSet&, const Event& event) {
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

std::string Control::outlineState() const {
    std::string s;
    if (!enabled_) s += "disabled";
    if (selected_) s += s.empty() ? "selected" : " selected";
    return s;
}

}  // namespace platform

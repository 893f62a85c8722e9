/*
 * Declares the shared behaviour of interactive views: a state built from flags, a list of actions
 * each with an event mask, and hooks through which subclasses follow a touch. The touch overrides
 * drive the hooks and the highlight, then send events to every action whose mask shares a bit with
 * them. Subclasses react to state changes through stateDidChange.
 */
#pragma once
// The base of buttons, switches, sliders and text fields: enabled, selected
// and highlighted states, touch tracking, and target-action per control event.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

// Each event is one bit, so masks can be joined with | for registering and sending.
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    // Bit 12 lies just above the touch range, so AllTouchEvents (bits 0 to 11) does not include
    // it; only AllEvents does.
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllTouchEvents = 0x00000FFFu,
    ControlEventAllEditingEvents = 0x000F0000u,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// Normal is zero and cannot be tested with &; compare the whole state() with it instead.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

enum class ControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using View::View;
    using Action = std::function<void(Control& sender)>;
    using ActionId = std::uint64_t;
    const char* className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    // Asks for layout even when the alignment is unchanged, unlike the state setters.
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a) { hAlign_ = a, setNeedsLayout(); }
    ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a) { vAlign_ = a, setNeedsLayout(); }

    ActionId addTargetActionForControlEvents(Action action, unsigned events);
    // Holds the target weakly, so registering does not keep it alive. Once it is gone the action
    // does nothing, but its entry stays in the list and hasActionsForControlEvents still counts it
    // until it is removed.
    template <class T>
    ActionId addTargetActionForControlEvents(std::weak_ptr<T> target, void (T::*method)(Control&), unsigned events) {
        return addTargetActionForControlEvents(
            [target, method](Control& c) {
                if (auto t = target.lock()) ((*t).*method)(c);
            },
            events);
    }
    // Takes the id returned on registering; an unknown id changes nothing.
    void removeAction(ActionId id);
    // Ids go on counting afterwards, so an old id cannot match a later action.
    void removeAllTargets() { actions_.clear(); }
    bool hasActionsForControlEvents(unsigned events) const;
    void sendActionsForControlEvents(unsigned events);

    // Tracking hooks (sliders and switches override them).
    virtual bool beginTrackingWithTouch(const Touch&, const Event&) { return true; }
    // Returning false ends tracking for the current touch without affecting the control events.
    virtual bool continueTrackingWithTouch(const Touch&, const Event&) { return true; }
    virtual void endTrackingWithTouch(const Touch&, const Event&) {}
    // Called in place of endTrackingWithTouch when the touch is cancelled, and only while tracking
    // is on.
    virtual void cancelTrackingWithEvent(const Event&) {}

    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesMovedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

    std::string outlineState() const override;

protected:
    // Runs after the flag is stored and before layout and display are requested, so an override
    // reads the new state. Disabling a highlighted control calls it once for both changes.
    virtual void stateDidChange() {}
    // How far outside the bounds a finger still counts as inside.
    bool isInsideForTracking(Point p) const { return bounds().insetBy(-70, -70).contains(p); }

private:
    // One registration; adding the same action twice gives two entries with separate ids, and both
    // run.
    struct Entry {
        ActionId id;
        unsigned events;
        Action action;
    };
    std::vector<Entry> actions_;
    ActionId nextId_ = 1;
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    // Independent flags: tracking_ follows the hooks' answers, touchInside_ the finger's position,
    // so a touch can be inside without being tracked.
    bool tracking_ = false, touchInside_ = false;
    ControlContentHorizontalAlignment hAlign_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment vAlign_ = ControlContentVerticalAlignment::Center;
};

}  // namespace platform

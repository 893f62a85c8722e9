/*
 * Holds the single first responder and passes unhandled events along the responder chain. Taking
 * the role first makes the current holder resign, which it may refuse; each change then runs the
 * responder's hook and tells the keyboard.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
std::weak_ptr<Responder>& first() {
    // Held weakly, so the role does not keep a responder alive; once it is destroyed there is
    // simply no first responder.
    static std::weak_ptr<Responder> f;
    return f;
}
}  // namespace

std::shared_ptr<Window> Touch::window() const { return std::dynamic_pointer_cast<Window>(window_.lock()); }

Point Touch::locationInView(const View* view) const {
    auto w = window_.lock();
    // Without a view or a living window there is nothing to convert between, so the stored point
    // is returned as it is.
    if (!view || !w) return location_;
    return view->convertPointFromView(location_, w.get());
}

Point Touch::previousLocationInView(const View* view) const {
    auto w = window_.lock();
    if (!view || !w) return previousLocation_;
    return view->convertPointFromView(previousLocation_, w.get());
}

// The default for touches and motion is to hand the event up; it stops at an override that does
// not forward it, or is dropped at the end of the chain.
void Responder::touchesBeganWithEvent(const TouchSet& t, const Event& e) {
    if (auto n = nextResponder()) n->touchesBeganWithEvent(t, e);
}
void Responder::touchesMovedWithEvent(const TouchSet& t, const Event& e) {
    if (auto n = nextResponder()) n->touchesMovedWithEvent(t, e);
}
void Responder::touchesEndedWithEvent(const TouchSet& t, const Event& e) {
    if (auto n = nextResponder()) n->touchesEndedWithEvent(t, e);
}
void Responder::touchesCancelledWithEvent(const TouchSet& t, const Event& e) {
    if (auto n = nextResponder()) n->touchesCancelledWithEvent(t, e);
}
void Responder::motionBeganWithEvent(EventSubtype m, const Event& e) {
    if (auto n = nextResponder()) n->motionBeganWithEvent(m, e);
}
void Responder::motionEndedWithEvent(EventSubtype m, const Event& e) {
    if (auto n = nextResponder()) n->motionEndedWithEvent(m, e);
}
void Responder::motionCancelledWithEvent(EventSubtype m, const Event& e) {
    if (auto n = nextResponder()) n->motionCancelledWithEvent(m, e);
}

std::shared_ptr<Responder> Responder::currentFirstResponder() { return first().lock(); }

bool Responder::isFirstResponder() const { return first().lock().get() == this; }

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto current = first().lock()) {
        // Resigning reports a null first responder to the keyboard, so the flag marks that moment
        // as part of a handover. It is cleared even when the holder refuses.
        Keyboard::shared().setSwitching(true);
        bool resigned = current->resignFirstResponder();
        Keyboard::shared().setSwitching(false);
        if (!resigned) return false;
    }
    // weak_from_this() is empty unless a shared_ptr owns this object, so a responder must be held
    // by one to take the role.
    first() = weak_from_this();
    didBecomeFirstResponder();
    Keyboard::shared().firstResponderChanged(this);
    return true;
}

bool Responder::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    // Cleared before the hook, so isFirstResponder() is already false inside
    // didResignFirstResponder().
    first().reset();
    didResignFirstResponder();
    Keyboard::shared().firstResponderChanged(nullptr);
    return true;
}

// Unlike resignFirstResponder(), does not ask canResignFirstResponder(), so the holder cannot
// refuse.
void Responder::forceResignFirstResponder() {
    if (!isFirstResponder()) return;
    first().reset();
    didResignFirstResponder();
    Keyboard::shared().firstResponderChanged(nullptr);
}

// The base class supports no action itself: the answer comes from an override further up the
// chain, or is false at its end.
bool Responder::canPerformActionWithSender(EditAction action, const Responder* sender) const {
    if (auto n = nextResponder()) return n->canPerformActionWithSender(action, sender);
    return false;
}

void Responder::reloadInputViews() {
    if (isFirstResponder()) Keyboard::shared().reloadFor(*this);
}

}  // namespace platform

/*
 * Holds a root screen's view at the bottom of its own view tree and routes touches and motion
 * events into that tree. Showing a window, making it key or giving it a new root registers it with
 * the application. A touch is bound to a view when it begins, and later phases follow that binding
 * after the gesture recognisers have had their turn. Motion goes to one responder, picked when the
 * event arrives.
 */
#include "platform/ui/Window.h"

#include <map>

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace platform {

Window::Window() : Window(Screen::mainScreen().bounds()) {}

// A window starts hidden and shows only after setHidden(false). The layer is set directly because
// Window::setHidden would also tell the application that a window was hidden.
Window::Window(const Rect& frame) : View(frame) { layer()->setHidden(true); }

// Uses shared_from_this(), so the window must already be owned by a shared_ptr; a constructor
// can't call this.
void Window::registerWithApplication() {
    Application::sharedApplication().registerWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& vc) {
    if (vc == root_) return;
    auto old = root_;
    root_ = vc;
    // The old view may be gone already, taken out by a full-screen presentation, or have moved to
    // another parent; only a direct subview is removed.
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) old->view()->removeFromSuperview();
    if (vc) {
        auto v = vc->view();
        v->setFrame(bounds());
        v->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
        // Index 0 keeps the root below the window's other subviews, such as the views of presented
        // screens.
        insertSubviewAtIndex(v, 0);
    }
    registerWithApplication();
}

void Window::makeKeyAndVisible() {
    registerWithApplication();
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    registerWithApplication();
    Application::sharedApplication().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const { return Application::sharedApplication().keyWindow().get() == this; }

void Window::setHidden(bool h) {
    View::setHidden(h);
    if (!h) registerWithApplication();
    else Application::sharedApplication().windowDidHide(*this);
}

void Window::layoutSubviews() {
    if (root_ && root_->isViewLoaded()) {
        auto v = root_->view();
        // Leaves the root view alone while it is out of this window, and skips setting a frame
        // that already fits.
        if (v->superview().get() == this && !(v->frame() == bounds())) v->setFrame(bounds());
    }
}

std::shared_ptr<Responder> Window::nextResponder() const { return Application::shared(); }

void Window::sendTouches(const TouchSet& touches, TouchPhase phase) {
    // A handler may drop the last outside reference to the window; this keeps it alive until
    // delivery ends.
    auto keep = shared_from_this();
    Event e;
    e.type_ = EventType::Touches;
    e.timestamp_ = currentMediaTime();
    e.touches_ = touches;
    for (auto& t : touches) {
        t->phase_ = phase;
        t->window_ = std::static_pointer_cast<View>(shared_from_this());
        // The hit test runs only here, so a finger that slides off its view still reports to that
        // view. Clearing cancelledForView_ starts the new sequence fresh.
        if (phase == TouchPhase::Began) {
            t->view_ = hitTestWithEvent(t->location_, &e);
            t->cancelledForView_ = false;
            GestureRecognizer::beginSequence(t);
        }
    }
    // Must run before the grouping below, which reads cancelledForView_ and leaves out touches
    // that a recogniser has taken from their view.
    GestureRecognizer::deliver(touches, e);
    // Groups touches so a view gets one call per phase: two fingers on A and one on B give A a set
    // of two and B a set of one. The shared pointer keeps a view alive while handlers run.
    std::map<View*, std::pair<std::shared_ptr<View>, TouchSet>> byView;
    for (auto& t : touches) {
        if (t->cancelledForView_) continue;
        auto v = t->view_.lock();
        if (!v) continue;
        auto& entry = byView[v.get()];
        entry.first = v;
        entry.second.push_back(t);
    }
    for (auto& [_, entry] : byView) {
        auto& [v, set] = entry;
        switch (phase) {
            case TouchPhase::Began: v->touchesBeganWithEvent(set, e); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: v->touchesMovedWithEvent(set, e); break;
            case TouchPhase::Ended: v->touchesEndedWithEvent(set, e); break;
            case TouchPhase::Cancelled: v->touchesCancelledWithEvent(set, e); break;
        }
    }
}

// A presented screen wins over a child: if tabs T show navigation N and T presents P, the result
// is P or whatever P leads to. Null without a root.
std::shared_ptr<ViewController> Window::visibleViewController() const {
    auto vc = root_;
    while (vc) {
        if (auto p = vc->presentedViewController()) {
            vc = p;
            continue;
        }
        auto next = vc->childViewControllerForVisibleContent();
        if (!next) break;
        vc = next;
    }
    return vc;
}

void Window::sendMotion(EventSubtype subtype, bool began) {
    Event e;
    e.type_ = EventType::Motion;
    e.subtype_ = subtype;
    e.timestamp_ = currentMediaTime();
    std::shared_ptr<Responder> target = Responder::currentFirstResponder();
    if (!target) target = visibleViewController();
    // Reached when there is neither a first responder nor a root screen.
    if (!target) target = shared_from_this();
    if (began) target->motionBeganWithEvent(subtype, e);
    else target->motionEndedWithEvent(subtype, e);
}

}  // namespace platform

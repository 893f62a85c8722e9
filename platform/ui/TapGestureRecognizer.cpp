/*
 * Counts taps as fingers lift and turns the count into an Ended or Failed state. A new touch
 * cancels the pending timeout, then records where the fingers' centre starts; lifting the last
 * finger either completes the count or schedules another timeout.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace platform {

void TapGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    for (auto id : timers_) RunLoop::main().cancel(id);
    timers_.clear();
    if (static_cast<int>(touches_.size()) > touchesRequired_) setState(GestureRecognizerState::Failed);
    start_ = centroidInWindow();
}

void TapGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    Point p = centroidInWindow();
    if (std::hypot(p.x - start_.x, p.y - start_.y) > 10) setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    if (touches_.size() > touches.size()) return;  // fingers still down
    if (++taps_ >= tapsRequired_) {
        setState(GestureRecognizerState::Ended);
        return;
    }
    // The timeout holds a weak pointer, so waiting for the next tap does not keep the recogniser
    // alive.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timers_.push_back(RunLoop::main().schedule(std::chrono::milliseconds(350), [weak] {
        if (auto g = std::static_pointer_cast<TapGestureRecognizer>(weak.lock()))
            if (g->state() == GestureRecognizerState::Possible) g->setState(GestureRecognizerState::Failed);
    }, true));
}

}  // namespace platform

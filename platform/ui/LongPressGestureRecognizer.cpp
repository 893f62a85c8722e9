/*
 * Recognises a long press from a timer and the distance to the first touch point. The timer moves
 * Possible to Began, so a lift that still finds Possible came too early and fails, as does a move
 * beyond the allowance. Once the press has begun, the distance no longer matters: moves report
 * Changed and a lift reports Ended.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace platform {

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    start_ = centroidInWindow();
    // The pending timer holds no ownership, so it does nothing if the recognizer is gone.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    auto delay = std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(minimum_));
    timers_.push_back(RunLoop::main().schedule(delay, [weak] {
        if (auto g = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock()))
            if (g->state() == GestureRecognizerState::Possible && g->numberOfTouches() > 0)
                g->setState(GestureRecognizerState::Began);
    }, true));
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    Point p = centroidInWindow();
    if (state() == GestureRecognizerState::Possible) {
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowable_) setState(GestureRecognizerState::Failed);
    } else {
        setState(GestureRecognizerState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
    else setState(GestureRecognizerState::Ended);
}

}  // namespace platform

/*
 * Compares the fingers' centre with where it started, and ends or fails the gesture as soon as the
 * movement is clearly along one axis.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace platform {

void SwipeGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (state() != GestureRecognizerState::Possible) return;
    Point d = centroidInWindow() - start_;
    double ax = std::abs(d.x), ay = std::abs(d.y);
    unsigned dir = 0;
    // 60 points right and 20 down counts as right, since 20 is under half of 60. With 40 down
    // neither test passes and the gesture stays undecided.
    if (ax >= 50 && ay < ax * 0.5) dir = d.x > 0 ? SwipeGestureRecognizerDirectionRight : SwipeGestureRecognizerDirectionLeft;
    if (ay >= 50 && ax < ay * 0.5) dir = d.y > 0 ? SwipeGestureRecognizerDirectionDown : SwipeGestureRecognizerDirectionUp;
    if (dir == 0) return;
    if (static_cast<int>(touches_.size()) == touchesRequired_ && (direction_ & dir)) setState(GestureRecognizerState::Ended);
    else setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
}

}  // namespace platform

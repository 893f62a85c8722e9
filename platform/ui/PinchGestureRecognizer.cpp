/*
 * Turns the moving distance between the first two touches into a scale and its velocity. The first
 * distance above zero becomes the baseline, and moves are ignored until there is one.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

double PinchGestureRecognizer::distance() const {
    if (touches_.size() < 2) return 0;
    Point a = touches_[0]->location_, b = touches_[1]->location_;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (touches_.size() >= 2 && startDistance_ <= 0) {
        startDistance_ = distance();
        lastTime_ = touches.front()->timestamp_;
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    if (startDistance_ <= 0) return;
    double s = distance() / startDistance_;
    double t = touches.front()->timestamp_;
    // Two moves with the same timestamp keep the old velocity instead of dividing by zero.
    if (t > lastTime_) velocity_ = (s - scale_) / (t - lastTime_);
    lastTime_ = t;
    scale_ = s;
    if (state() == GestureRecognizerState::Possible) {
        // From a start of 100, a distance of 104 stays Possible and 106 begins the gesture.
        if (std::abs(s - 1) > 0.05) setState(GestureRecognizerState::Began);
    } else {
        setState(GestureRecognizerState::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
    else setState(GestureRecognizerState::Ended);
}

}  // namespace platform

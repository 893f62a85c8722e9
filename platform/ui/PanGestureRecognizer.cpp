/*
 * Turns finger movement into a pan's states, translation and velocity, working on the centroid of
 * the touches in window coordinates. touchesBegan sets the starting points that later moves are
 * measured from.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/View.h"

namespace platform {

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    // True only when all tracked touches are new, so a finger added later does not restart the
    // pan.
    if (touches_.size() == touches.size()) {
        start_ = origin_ = last_ = centroidInWindow();
        lastTime_ = touches.front()->timestamp_;
        velocity_ = {};
        if (!acceptsStart(start_)) setState(GestureRecognizerState::Failed);
    }
}

// Straight-line distance in any direction: a move of (6, 8) is exactly 10 and begins.
bool PanGestureRecognizer::shouldBeginWithMovement(Point d) const { return std::hypot(d.x, d.y) >= 10; }

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    Point p = centroidInWindow();
    double t = touches.front()->timestamp_;
    // Equal timestamps would divide by zero, so the previous velocity stays. Moving 5 points in
    // 0.01 s gives 500 points a second.
    if (t > lastTime_) velocity_ = {(p.x - last_.x) / (t - lastTime_), (p.y - last_.y) / (t - lastTime_)};
    last_ = p;
    lastTime_ = t;
    if (state() == GestureRecognizerState::Possible) {
        if (static_cast<int>(touches_.size()) < minTouches_) return;
        if (shouldBeginWithMovement(p - start_)) setState(GestureRecognizerState::Began);
    } else if (state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed) {
        setState(GestureRecognizerState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    // Fingers remain down, so the pan goes on.
    if (touches_.size() > touches.size()) return;
    if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
    else setState(GestureRecognizerState::Ended);
}

void PanGestureRecognizer::reset() { velocity_ = {}; }

Point PanGestureRecognizer::translationInView(const View*) const { return last_ - origin_; }

void PanGestureRecognizer::setTranslationInView(Point translation, const View*) {
    // Moves the origin, not start_: with last_.x at 150, a translation of 20 puts the origin at
    // 130.
    origin_ = {last_.x - translation.x, last_.y - translation.y};
}

Point PanGestureRecognizer::velocityInView(const View*) const { return velocity_; }

}  // namespace platform

/*
 * Declares the swipe recogniser and its direction flags. A touch going down records the starting
 * centre, and the later touch callbacks measure from it and settle the state.
 */
#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Separate bits, so several directions can be allowed at once: 3 accepts right or left.
enum SwipeGestureRecognizerDirection : unsigned {
    SwipeGestureRecognizerDirectionRight = 1,
    SwipeGestureRecognizerDirectionLeft = 2,
    SwipeGestureRecognizerDirectionUp = 4,
    SwipeGestureRecognizerDirectionDown = 8,
};

// Recognises 50 points of mostly straight movement in an allowed direction.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "SwipeGestureRecognizer"; }
    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }

protected:
    // Each further finger shifts the centre, so the start is taken afresh and that shift does not
    // count as movement.
    void touchesBegan(const TouchSet&, const Event&) override { start_ = centroidInWindow(); }
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;

private:
    unsigned direction_ = SwipeGestureRecognizerDirectionRight;
    int touchesRequired_ = 1;
    Point start_;
};

}  // namespace platform

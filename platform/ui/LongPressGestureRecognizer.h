#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Begins once a finger stayed down for the minimum duration without moving
// farther than the allowable movement; changes as it moves; ends on lift.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "LongPressGestureRecognizer"; }
    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double s) { minimum_ = s; }
    double allowableMovement() const { return allowable_; }
    void setAllowableMovement(double d) { allowable_ = d; }

protected:
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;

private:
    double minimum_ = 0.5;
    double allowable_ = 10;
    Point start_;
};

}  // namespace platform

/*
 * Declares a recognizer that overrides the touch handlers and reset() of its base, and keeps the
 * measurements they share.
 */
#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Two fingers: the scale is their distance over the distance at the start.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "PinchGestureRecognizer"; }
    double scale() const { return scale_; }
    void setScale(double s) { scale_ = s; }
    double velocity() const { return velocity_; }

protected:
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    // A zero startDistance_ lets the next pinch take a new baseline; lastTime_ can stay, as
    // touchesBegan sets it together with that baseline.
    void reset() override { scale_ = 1, startDistance_ = 0, velocity_ = 0; }

private:
    double distance() const;
    double scale_ = 1, startDistance_ = 0, velocity_ = 0, lastTime_ = 0;
};

}  // namespace platform

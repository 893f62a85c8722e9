#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Recognises after the required number of taps; fails on movement or when
// the next tap does not come within 0.35 seconds.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "TapGestureRecognizer"; }
    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int n) { tapsRequired_ = n; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }

protected:
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void reset() override { taps_ = 0; }
    bool yieldsToControls() const override { return tapsRequired_ == 1; }

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int taps_ = 0;
    Point start_;
};

}  // namespace platform

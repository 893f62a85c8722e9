#pragma once
#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Begins after 10 points of movement; the translation counts from where the
// finger went down; the velocity is that of the last movement.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "PanGestureRecognizer"; }
    Point translationInView(const View* view) const;
    void setTranslationInView(Point translation, const View* view);
    Point velocityInView(const View* view) const;
    int minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(int n) { minTouches_ = n; }
    int maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(int n) { maxTouches_ = n; }

protected:
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void reset() override;
    // Whether a pan that starts at `start` (window coordinates) may begin.
    virtual bool acceptsStart(Point) const { return true; }
    // Whether the movement so far should begin the pan (direction checks).
    virtual bool shouldBeginWithMovement(Point delta) const;

    Point start_;

private:
    Point origin_;  // start_ shifted by setTranslation
    Point velocity_;
    Point last_;
    double lastTime_ = 0;
    int minTouches_ = 1, maxTouches_ = 1000;
};

}  // namespace platform

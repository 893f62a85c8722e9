#pragma once
// A slider between a minimum and a maximum; dragging the thumb sends
// value-changed (continuously, or at the end when not continuous).
#include "platform/ui/Control.h"

namespace platform {

class Slider : public Control {
public:
    Slider();
    explicit Slider(const Rect& frame);
    const char* className() const override { return "Slider"; }
    double value() const { return value_; }
    void setValue(double v) { setValueAnimated(v, false); }
    // Virtual so that a slider bound to a device value (the volume view's) follows what code sets.
    virtual void setValueAnimated(double v, bool animated);
    double minimumValue() const { return min_; }
    void setMinimumValue(double v) { min_ = v, setValue(value_); }
    double maximumValue() const { return max_; }
    void setMaximumValue(double v) { max_ = v, setValue(value_); }
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool c) { continuous_ = c; }
    std::optional<Color> minimumTrackTintColor() const { return minTint_; }
    void setMinimumTrackTintColor(std::optional<Color> c) { minTint_ = c, setNeedsDisplay(); }
    std::optional<Color> maximumTrackTintColor() const { return maxTint_; }
    void setMaximumTrackTintColor(std::optional<Color> c) { maxTint_ = c, setNeedsDisplay(); }
    void setThumbImageForState(ImagePtr image, unsigned) { thumb_ = std::move(image), setNeedsDisplay(); }
    ImagePtr thumbImage() const { return thumb_; }
    // The played and the remaining part of the track, drawn stretched in place of the tints.
    void setMinimumTrackImageForState(ImagePtr image, unsigned) { minTrack_ = std::move(image), setNeedsDisplay(); }
    ImagePtr minimumTrackImage() const { return minTrack_; }
    void setMaximumTrackImageForState(ImagePtr image, unsigned) { maxTrack_ = std::move(image), setNeedsDisplay(); }
    ImagePtr maximumTrackImage() const { return maxTrack_; }

    // The value under a point of the slider.
    double valueAtX(double x) const;
    double xForValue(double v) const;

    bool beginTrackingWithTouch(const Touch& touch, const Event& event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event& event) override;
    void endTrackingWithTouch(const Touch& touch, const Event& event) override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    std::string outlineState() const override;

private:
    double value_ = 0, min_ = 0, max_ = 1;
    bool continuous_ = true;
    std::optional<Color> minTint_, maxTint_;
    ImagePtr thumb_, minTrack_, maxTrack_;
};

}  // namespace platform

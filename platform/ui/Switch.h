/*
 * Declares a fixed-size control whose state changes either from code, through setOnAnimated, or
 * from a touch, through endTrackingWithTouch. The second way alone sends value-changed, so a
 * handler may call setOn without setting itself off again.
 */
#pragma once
// An on/off switch; a tap flips it and sends value-changed.
#include "platform/ui/Control.h"

namespace platform {

class Switch : public Control {
public:
    Switch();
    explicit Switch(const Rect& frame);
    const char* className() const override { return "Switch"; }
    bool isOn() const { return on_; }
    void setOn(bool on) { setOnAnimated(on, false); }
    void setOnAnimated(bool on, bool animated);
    std::optional<Color> onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<Color> c) { onTint_ = c, setNeedsDisplay(); }
    std::optional<Color> thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> c) { thumbTint_ = c, setNeedsDisplay(); }

    void endTrackingWithTouch(const Touch& touch, const Event& event) override;
    void drawRect(GraphicsContext& ctx, const Rect& rect) override;
    Size sizeThatFits(Size) const override { return {51, 31}; }
    std::string outlineState() const override;

private:
    bool on_ = false;
    // While empty, drawRect uses its own colours: green for the track when on, white for the
    // thumb.
    std::optional<Color> onTint_, thumbTint_;
};

}  // namespace platform

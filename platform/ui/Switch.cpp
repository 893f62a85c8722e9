/*
 * Keeps an on/off state that a released touch flips and drawRect shows as a coloured capsule with
 * a round thumb.
 */
#include "platform/ui/Switch.h"

namespace platform {

Switch::Switch() : Switch(Rect{0, 0, 51, 31}) {}
// Takes just the origin from the frame; the size is fixed.
Switch::Switch(const Rect& frame) : Control({frame.origin, {51, 31}}) { setOpaque(false); }

void Switch::setOnAnimated(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void Switch::endTrackingWithTouch(const Touch& touch, const Event&) {
    // Letting go outside the switch leaves it unchanged and sends nothing.
    if (!isInsideForTracking(touch.locationInView(this))) return;
    on_ = !on_;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::drawRect(GraphicsContext& ctx, const Rect& r) {
    Color track = on_ ? (onTint_ ? *onTint_ : Color::rgb(76, 217, 100)) : Color::rgb(229, 229, 234);
    ctx.setFillColor(track);
    ctx.addPath(BezierPath::bezierPathWithRoundedRectCornerRadius(r, r.height() / 2));
    ctx.fillPath();
    double d = r.height() - 4;
    ctx.setFillColor(thumbTint_ ? *thumbTint_ : Color::white());
    // The thumb keeps 2 points from the edge. At 51 by 31 it is 27 across, with its left side at
    // 22 when on and 2 when off.
    ctx.fillEllipseInRect({on_ ? r.maxX() - d - 2 : r.x() + 2, r.y() + 2, d, d});
}

std::string Switch::outlineState() const {
    std::string s = Control::outlineState();
    return (on_ ? "on" : "off") + (s.empty() ? "" : " " + s);
}

}  // namespace platform

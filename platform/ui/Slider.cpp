/*
 * Converts between a value and a horizontal position, and uses that mapping both to draw the track
 * and thumb and to follow a drag. A touch has to begin near the thumb. Each later move then sets
 * the value from the finger's position, and setValueAnimated is where the value is held in range
 * and a redraw is asked for.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include <fmt/format.h>

namespace platform {
namespace {
constexpr double ThumbRadius = 14;
}

Slider::Slider() : Slider(Rect{0, 0, 200, 31}) {}
Slider::Slider(const Rect& frame) : Control(frame) { setOpaque(false); }

void Slider::setValueAnimated(double v, bool) {
    // std::clamp needs a lower bound no higher than the upper one, and the setters can leave min_
    // above max_ for a time. With min_ 5 and max_ 1 the upper bound becomes 5, so the value is 5.
    value_ = std::clamp(v, min_, std::max(min_, max_));
    setNeedsDisplay();
}

double Slider::xForValue(double v) const {
    double span = max_ - min_;
    double t = span > 0 ? (v - min_) / span : 0;
    // The thumb's centre stays one radius from either end. At a width of 200 it runs from 14 to
    // 186, and a value halfway along the range lands on 100.
    return ThumbRadius + t * std::max(0.0, bounds().width() - 2 * ThumbRadius);
}

double Slider::valueAtX(double x) const {
    // At least 1, so a slider no wider than its thumb does not divide by zero. At a width of 200,
    // x = 57 gives (57 - 14) / 172 = 0.25.
    double w = std::max(1.0, bounds().width() - 2 * ThumbRadius);
    double t = std::clamp((x - ThumbRadius) / w, 0.0, 1.0);
    return min_ + t * (max_ - min_);
}

bool Slider::beginTrackingWithTouch(const Touch& touch, const Event&) {
    Point p = touch.locationInView(this);
    // Only a touch on or near the thumb moves it.
    return std::abs(p.x - xForValue(value_)) <= ThumbRadius + 10;
}

bool Slider::continueTrackingWithTouch(const Touch& touch, const Event&) {
    double old = value_;
    setValue(valueAtX(touch.locationInView(this).x));
    if (continuous_ && value_ != old) sendActionsForControlEvents(ControlEventValueChanged);
    return true;
}

void Slider::endTrackingWithTouch(const Touch& touch, const Event&) {
    double old = value_;
    setValue(valueAtX(touch.locationInView(this).x));
    // A continuous slider has already reported its moves, so it reports again here just when the
    // last point changed the value. Otherwise this is the one event of the drag, sent even if the
    // value ended where it began.
    if (!continuous_ || value_ != old) sendActionsForControlEvents(ControlEventValueChanged);
}

void Slider::drawRect(GraphicsContext& ctx, const Rect& r) {
    double y = r.midY(), x = xForValue(value_);
    Rect played{ThumbRadius, y - 1, x - ThumbRadius, 2}, rest{x, y - 1, r.width() - ThumbRadius - x, 2};
    if (minTrack_) {
        ctx.drawImageInRect(*minTrack_, played);
    } else {
        ctx.setFillColor(minTint_ ? *minTint_ : tintColor());
        ctx.fillRect(played);
    }
    if (maxTrack_) {
        ctx.drawImageInRect(*maxTrack_, rest);
    } else {
        ctx.setFillColor(maxTint_ ? *maxTint_ : Color::rgb(183, 183, 183));
        ctx.fillRect(rest);
    }
    Rect thumb{x - ThumbRadius, y - ThumbRadius, ThumbRadius * 2, ThumbRadius * 2};
    if (thumb_) {
        // A thumb picture shows at its own size, centred where the knob would be.
        const Size size = thumb_->size();
        ctx.drawImageInRect(*thumb_, {x - size.width / 2, y - size.height / 2, size.width, size.height});
    } else {
        ctx.setFillColor(Color::white());
        ctx.setShadow({0, 1}, 2, Color::black().withAlpha(0.2));
        ctx.fillEllipseInRect(thumb);
        // Clears the shadow, which would otherwise apply to whatever is drawn next in this
        // context.
        ctx.setShadow({}, 0, Color::clear());
    }
}

std::string Slider::outlineState() const {
    std::string s = fmt::format("value {:g}", value_);
    std::string c = Control::outlineState();
    return c.empty() ? s : s + " " + c;
}

}  // namespace platform

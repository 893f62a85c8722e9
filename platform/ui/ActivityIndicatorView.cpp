/*
 * Draws a still wheel of twelve spokes and leaves the turning to a layer animation, so no redraw
 * is needed for each step. Starting and stopping add and remove that animation under the key
 * "spin" and keep animating_ and the hidden state in step with it.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setActivityIndicatorViewStyle(style);
    setOpaque(false);
    // Matches the initial state: stopped, with hidesWhenStopped_ true.
    setHidden(true);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s) {
    style_ = s;
    // The style sets the size too: the origin stays, but a size given earlier is replaced by a
    // square of 37 or 20.
    double d = s == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    Rect f = frame();
    setFrame({f.origin, {d, d}});
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    // While the wheel turns, the new setting waits for stopAnimating.
    if (!animating_) setHidden(h);
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * M_PI;
    spin->setDuration(1);
    // A full turn at even speed ends where the next one begins, so the repeats join without a
    // jerk.
    spin->setTimingFunction(TimingFunction::Linear);
    spin->setRepeatCount(Animation::RepeatForever);
    layer()->addAnimationForKey(spin, "spin");
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    layer()->removeAnimationForKey("spin");
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::drawRect(GraphicsContext& ctx, const Rect& r) {
    Color c = color_ ? *color_ : (style_ == ActivityIndicatorViewStyle::Gray ? Color::gray() : Color::white());
    double cx = r.midX(), cy = r.midY(), outer = r.width() / 2, inner = outer / 2;
    ctx.setLineWidth(r.width() / 10);
    ctx.setLineCap(LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The spokes stand 30 degrees apart and go from an alpha of 0.25 at i = 0 to 1 at i = 11,
        // which gives the wheel its tail.
        ctx.setStrokeColor(c.withAlpha(0.25 + 0.75 * i / 11.0));
        ctx.beginPath();
        ctx.moveToPoint(cx + inner * std::cos(a), cy + inner * std::sin(a));
        // The 0.9 leaves room for the round cap: at a width of 20 the spoke ends at 9 and the cap
        // of half the line width adds 1, just reaching the edge.
        ctx.addLineToPoint(cx + outer * 0.9 * std::cos(a), cy + outer * 0.9 * std::sin(a));
        ctx.strokePath();
    }
}

}  // namespace platform

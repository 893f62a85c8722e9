/*
 * Each setter reads the view's current frame or centre, replaces one part and writes the whole
 * back, so the parts not named keep their values.
 */
#include "app/UIViewSize.h"

#include <cmath>

using platform::Rect;

namespace {
// Negative sizes turned into a positive size with the same covered area.
Rect standardized(Rect r) {
    // The origin must move while the width is still negative: x 10 with width -4 becomes x 6 with
    // width 4.
    if (r.size.width < 0) r.origin.x += r.size.width, r.size.width = -r.size.width;
    if (r.size.height < 0) r.origin.y += r.size.height, r.size.height = -r.size.height;
    return r;
}
}  // namespace

void UIViewSize::setSize(View& v, platform::Size s) { v.setFrame({v.frame().origin, s}); }
void UIViewSize::setLeft(View& v, double x) { v.setFrame({{x, v.frame().y()}, v.frame().size}); }
void UIViewSize::setTop(View& v, double y) { v.setFrame({{v.frame().x(), y}, v.frame().size}); }
// Moves the view without resizing it: at width 30, a right edge of 100 puts the left edge at 70.
void UIViewSize::setRight(View& v, double x) { setLeft(v, x - v.frame().width()); }
void UIViewSize::setBottom(View& v, double y) { setTop(v, y - v.frame().height()); }
void UIViewSize::setWidth(View& v, double w) {
    Rect f = v.frame();
    v.setFrame(standardized({f.origin, {w, f.height()}}));
}
void UIViewSize::setHeight(View& v, double h) {
    Rect f = v.frame();
    v.setFrame(standardized({f.origin, {f.width(), h}}));
}
void UIViewSize::setOrigin(View& v, platform::Point p) { v.setFrame({p, v.frame().size}); }
// Without a superview the view stays where it is.
void UIViewSize::setCenterx(View& v, double) {
    if (auto s = v.superview()) setCenterX(v, s->frame().width() / 2);
}
void UIViewSize::setCentery(View& v, double) {
    if (auto s = v.superview()) setCenterY(v, s->frame().height() / 2);
}

/*
 * Records a path as a list of elements and replays it into a cairo context. The shape factories
 * are built from the same move, line, curve and arc steps that callers use, and those steps note
 * their end point because a quadratic curve is computed from it. Bounds and hit tests replay the
 * list into a temporary context, so cairo measures the same geometry that it draws.
 */
#include "platform/ui/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace platform {

BezierPath BezierPath::bezierPathWithRect(const Rect& r) {
    BezierPath p;
    p.moveToPoint({r.minX(), r.minY()});
    p.addLineToPoint({r.maxX(), r.minY()});
    p.addLineToPoint({r.maxX(), r.maxY()});
    p.addLineToPoint({r.minX(), r.maxY()});
    p.closePath();
    return p;
}

BezierPath BezierPath::bezierPathWithOvalInRect(const Rect& r) {
    // Four cubic quarter arcs (kappa), which stay exact under any transform.
    const double k = 0.5522847498;
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    BezierPath p;
    p.moveToPoint({cx + rx, cy});
    p.addCurveToPointControlPoint1ControlPoint2({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
    p.addCurveToPointControlPoint1ControlPoint2({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
    p.addCurveToPointControlPoint1ControlPoint2({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
    p.addCurveToPointControlPoint1ControlPoint2({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
    p.closePath();
    return p;
}

BezierPath BezierPath::bezierPathWithRoundedRectCornerRadius(const Rect& r, double radius) {
    // 0xF sets the bits of all four corners.
    return bezierPathWithRoundedRectByRoundingCornersCornerRadii(r, 0xF, {radius, radius});
}

BezierPath BezierPath::bezierPathWithRoundedRectByRoundingCornersCornerRadii(const Rect& r, unsigned corners,
                                                                             Size radii) {
    // Limiting the radius to half of each side keeps neighbouring arcs from overlapping: a 40 by
    // 20 rectangle asked for 15 gets 10.
    double rad = std::min({radii.width, r.width() / 2, r.height() / 2});
    auto rr = [&](unsigned bit) { return (corners & bit) ? rad : 0.0; };
    // The corner bits are 1 top left, 2 top right, 4 bottom left and 8 bottom right. A corner not
    // chosen gets radius 0, so its two edges meet in a point and its arc is skipped.
    double tl = rr(1), tr = rr(2), bl = rr(4), br = rr(8);
    const double pi = M_PI;
    BezierPath p;
    p.moveToPoint({r.minX() + tl, r.minY()});
    p.addLineToPoint({r.maxX() - tr, r.minY()});
    // Angles grow from +x towards +y, which points down here, so -pi/2 to 0 leads from the top
    // edge into the right edge.
    if (tr > 0) p.addArcWithCenterRadiusStartAngleEndAngleClockwise({r.maxX() - tr, r.minY() + tr}, tr, -pi / 2, 0, true);
    p.addLineToPoint({r.maxX(), r.maxY() - br});
    if (br > 0) p.addArcWithCenterRadiusStartAngleEndAngleClockwise({r.maxX() - br, r.maxY() - br}, br, 0, pi / 2, true);
    p.addLineToPoint({r.minX() + bl, r.maxY()});
    if (bl > 0) p.addArcWithCenterRadiusStartAngleEndAngleClockwise({r.minX() + bl, r.maxY() - bl}, bl, pi / 2, pi, true);
    p.addLineToPoint({r.minX(), r.minY() + tl});
    if (tl > 0) p.addArcWithCenterRadiusStartAngleEndAngleClockwise({r.minX() + tl, r.minY() + tl}, tl, pi, 1.5 * pi, true);
    p.closePath();
    return p;
}

BezierPath BezierPath::bezierPathWithArcCenterRadiusStartAngleEndAngleClockwise(Point c, double radius, double start,
                                                                               double end, bool clockwise) {
    BezierPath p;
    p.addArcWithCenterRadiusStartAngleEndAngleClockwise(c, radius, start, end, clockwise);
    return p;
}

void BezierPath::moveToPoint(Point p) {
    elements_.push_back({Kind::Move, p, {}, {}});
    current_ = p;
}
void BezierPath::addLineToPoint(Point p) {
    elements_.push_back({Kind::Line, p, {}, {}});
    current_ = p;
}
void BezierPath::addCurveToPointControlPoint1ControlPoint2(Point p, Point c1, Point c2) {
    elements_.push_back({Kind::Curve, p, c1, c2});
    current_ = p;
}
void BezierPath::addQuadCurveToPointControlPoint(Point p, Point c) {
    // Raises the quadratic curve to an equal cubic, whose control points lie two thirds of the way
    // from each end to `c`. From (0, 0) to (30, 0) with `c` at (15, 30) they are (10, 20) and (20,
    // 20).
    Point c1{current_.x + 2.0 / 3 * (c.x - current_.x), current_.y + 2.0 / 3 * (c.y - current_.y)};
    Point c2{p.x + 2.0 / 3 * (c.x - p.x), p.y + 2.0 / 3 * (c.y - p.y)};
    addCurveToPointControlPoint1ControlPoint2(p, c1, c2);
}
void BezierPath::addArcWithCenterRadiusStartAngleEndAngleClockwise(Point c, double radius, double start, double end,
                                                                   bool clockwise) {
    // For an arc, `p` holds the centre and not the end point. When replayed after other elements,
    // cairo joins the current point to the arc's start with a straight line.
    Element e{Kind::Arc, c, {}, {}};
    e.radius = radius, e.start = start, e.end = end, e.clockwise = clockwise;
    elements_.push_back(e);
    current_ = {c.x + radius * std::cos(end), c.y + radius * std::sin(end)};
}
void BezierPath::appendPath(const BezierPath& o) { elements_.insert(elements_.end(), o.elements_.begin(), o.elements_.end()); }
void BezierPath::closePath() { elements_.push_back({Kind::Close, {}, {}, {}}); }

// Only adds to the context's current path. Starting a new path beforehand and filling or stroking
// afterwards are up to the caller.
void BezierPath::addTo(cairo_t* cr) const {
    for (const auto& e : elements_) {
        switch (e.kind) {
            case Kind::Move: cairo_move_to(cr, e.p.x, e.p.y); break;
            case Kind::Line: cairo_line_to(cr, e.p.x, e.p.y); break;
            case Kind::Curve: cairo_curve_to(cr, e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.p.x, e.p.y); break;
            case Kind::Arc:
                // The direction decides which way round the circle is taken: from 0 to pi/2,
                // cairo_arc draws a quarter, while cairo_arc_negative goes the other way and draws
                // three quarters.
                if (e.clockwise) cairo_arc(cr, e.p.x, e.p.y, e.radius, e.start, e.end);
                else cairo_arc_negative(cr, e.p.x, e.p.y, e.radius, e.start, e.end);
                break;
            case Kind::Close: cairo_close_path(cr); break;
        }
    }
}

Rect BezierPath::bounds() const {
    // A recording surface without extents is unbounded, so no part of the path is cut off.
    cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(s);
    addTo(cr);
    double x0, y0, x1, y1;
    // Measures the bare path without line width; an empty path gives a zero rectangle.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool BezierPath::containsPoint(Point p) const {
    cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(s);
    addTo(cr);
    // The rule matters where subpaths overlap: a ring of two circles drawn in the same direction
    // has a hole under even-odd but is solid under winding.
    cairo_set_fill_rule(cr, evenOdd_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool in = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return in;
}

void BezierPath::applyTransform(const AffineTransform& t) {
    for (auto& e : elements_) {
        if (e.kind == Kind::Arc) {
            // Arcs stay arcs under the translations and uniform scales screens use.
            e.p = t.apply(e.p);
            // The root of the determinant is the scale factor: with a = d = 2 and b = c = 0 it is
            // sqrt(4), so the radius doubles.
            e.radius *= std::sqrt(std::abs(t.a * t.d - t.b * t.c));
            continue;
        }
        // Only curves draw with c1 and c2, so transforming them for the other kinds has no effect.
        e.p = t.apply(e.p), e.c1 = t.apply(e.c1), e.c2 = t.apply(e.c2);
    }
}

}  // namespace platform

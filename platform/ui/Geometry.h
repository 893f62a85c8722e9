/*
 * Points, sizes and rectangles are plain values with exact comparison, and the operations return
 * new values rather than changing the old. A rectangle may have a negative size: the min and max
 * getters sort its edges, while width() and height() give the stored numbers. Transforms act on
 * row vectors, so in a chain made with concat() the left one is applied first.
 */
#pragma once
// Plain geometry values of the view tree, in points.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {

// The constructors let Point(x, y) read as Point{x, y} for every compiler.
struct Point {
    double x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}
    bool operator==(const Point&) const = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    double width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(double w, double h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
};

// Each edge is one bit, so edges combine with |; RectEdgeAll is 1 + 2 + 4 + 8.
enum RectEdge : unsigned { RectEdgeNone = 0, RectEdgeTop = 1, RectEdgeLeft = 2, RectEdgeBottom = 4, RectEdgeRight = 8,
                           RectEdgeAll = 15 };

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}
    bool operator==(const Rect&) const = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // With x 10 and width -4 the edges are 6 and 10, so minX() is 6 though x() is 10.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // The left and top edges belong to the rectangle and the right and bottom ones do not, so of
    // two rectangles side by side just one contains a point on their common edge.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() && minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() &&
               r.minY() < maxY();
    }
    Rect intersection(const Rect& r) const;
    Rect united(const Rect& r) const;
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // The size loses the inset on both sides and is not clamped: a width of 10 inset by 6 becomes
    // -2, which isEmpty() reports as empty. Negative values grow the rectangle.
    Rect insetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom};
    }
    Rect integral() const;
    std::string description() const;
    // "(x,y,w,h)" in whole points, as the screen checks name a frame.
    std::string wholePointsDescription() const;
};

// a b 0 / c d 0 / tx ty 1, applied as x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // A positive angle turns the x axis towards the y axis: a quarter turn takes (1,0) to (0,1),
    // up to rounding.
    static AffineTransform rotation(double radians) {
        double c = std::cos(radians), s = std::sin(radians);
        return {c, s, -s, c, 0, 0};
    }
    // The comparison is exact, so a full turn made by rotation() does not count as identity: its
    // sine is not quite 0.
    bool isIdentity() const { return *this == AffineTransform{}; }
    // this, then `t`.
    AffineTransform concat(const AffineTransform& t) const {
        return {a * t.a + b * t.c,         a * t.b + b * t.d,         c * t.a + d * t.c,
                c * t.b + d * t.d,         tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    // These three put the new step before the existing transform, the reverse of concat().
    // scale(2, 2).translated(10, 0) moves by 20, as the translation is scaled too, while scale(2,
    // 2).concat(translation(10, 0)) moves by 10.
    AffineTransform translated(double x, double y) const { return translation(x, y).concat(*this); }
    AffineTransform scaled(double sx, double sy) const { return scale(sx, sy).concat(*this); }
    AffineTransform rotated(double r) const { return rotation(r).concat(*this); }
    AffineTransform inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;
};

Value toValue(const Rect& r);
Rect rectFromValue(const Value& v);

}  // namespace platform

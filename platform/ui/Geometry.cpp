/*
 * Holds the longer rectangle and transform operations, the text forms of a rectangle and its
 * conversion to and from a Value. The set operations work on the min and max edges, so a rectangle
 * with a negative size is handled by the area it spans.
 */
#include "platform/ui/Geometry.h"

#include "platform/foundation/Value.h"

#include <fmt/format.h>

namespace platform {

Rect Rect::intersection(const Rect& r) const {
    double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
    double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
    // Rectangles that only share an edge have no overlap and give the zero rectangle.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::united(const Rect& r) const {
    // An empty rectangle adds nothing; otherwise a zero one would stretch the union to the origin.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
}

// Rounds outwards so that nothing is cut off: (0.5,0.5,1,1) becomes (0,0,2,2).
Rect Rect::integral() const {
    double x0 = std::floor(minX()), y0 = std::floor(minY());
    return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
}

static std::string descriptionNumber(double v) {
    if (std::abs(v - std::round(v)) < 1e-6) return fmt::format("{}", static_cast<long long>(std::llround(v)));
    return fmt::format("{:.1f}", v);
}

std::string Rect::description() const {
    return fmt::format("({},{},{},{})", descriptionNumber(origin.x), descriptionNumber(origin.y),
                       descriptionNumber(size.width), descriptionNumber(size.height));
}

std::string Rect::wholePointsDescription() const {
    return fmt::format("({},{},{},{})", std::lround(origin.x), std::lround(origin.y), std::lround(size.width),
                       std::lround(size.height));
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    // A transform that flattens the plane has no inverse and comes back unchanged.
    if (std::abs(det) < 1e-12) return *this;
    AffineTransform r{d / det, -b / det, -c / det, a / det, 0, 0};
    r.tx = -(tx * r.a + ty * r.c);
    r.ty = -(tx * r.b + ty * r.d);
    return r;
}

// Gives the upright box around the four moved corners: a quarter turn takes (0,0,10,20) to
// (-20,0,20,10).
Rect AffineTransform::apply(const Rect& r) const {
    Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                  apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Value toValue(const Rect& r) {
    return Value{{"x", r.origin.x}, {"y", r.origin.y}, {"width", r.size.width}, {"height", r.size.height}};
}

Rect rectFromValue(const Value& v) {
    if (!v.is_object()) return {};
    return {v.value("x", 0.0), v.value("y", 0.0), v.value("width", 0.0), v.value("height", 0.0)};
}

}  // namespace platform

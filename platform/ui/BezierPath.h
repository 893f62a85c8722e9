#pragma once
// A path kept as its elements, so shape layers can be drawn at any scale.
#include <vector>

#include <cairo.h>

#include "platform/ui/Geometry.h"

namespace platform {

class BezierPath {
public:
    static BezierPath bezierPathWithRect(const Rect& r);
    static BezierPath bezierPathWithOvalInRect(const Rect& r);
    static BezierPath bezierPathWithRoundedRectCornerRadius(const Rect& r, double radius);
    // Corners: bit 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    static BezierPath bezierPathWithRoundedRectByRoundingCornersCornerRadii(const Rect& r, unsigned corners, Size radii);
    // Angles in radians, y down: clockwise is clockwise on the screen.
    static BezierPath bezierPathWithArcCenterRadiusStartAngleEndAngleClockwise(Point c, double radius, double start,
                                                                            double end, bool clockwise);

    void moveToPoint(Point p);
    void addLineToPoint(Point p);
    void addCurveToPointControlPoint1ControlPoint2(Point p, Point c1, Point c2);
    void addQuadCurveToPointControlPoint(Point p, Point c);
    void addArcWithCenterRadiusStartAngleEndAngleClockwise(Point c, double radius, double start, double end,
                                                          bool clockwise);
    void appendPath(const BezierPath& other);
    void closePath();
    void removeAllPoints() { elements_.clear(); }
    bool isEmpty() const { return elements_.empty(); }

    bool usesEvenOddFillRule() const { return evenOdd_; }
    void setUsesEvenOddFillRule(bool v) { evenOdd_ = v; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w) { lineWidth_ = w; }

    Rect bounds() const;
    bool containsPoint(Point p) const;
    void applyTransform(const AffineTransform& t);
    // Adds the path to `cr`'s current path.
    void addTo(cairo_t* cr) const;

private:
    enum class Kind { Move, Line, Curve, Arc, Close };
    struct Element {
        Kind kind;
        Point p, c1, c2;
        double radius = 0, start = 0, end = 0;
        bool clockwise = true;
    };
    std::vector<Element> elements_;
    bool evenOdd_ = false;
    double lineWidth_ = 1;
    Point current_;
};

}  // namespace platform

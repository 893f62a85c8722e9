/*
 * Reads and writes single parts of a view's frame or centre. The getters compute from the view on
 * each call and nothing is stored here, so results follow any later change of the frame.
 */
#pragma once
// Frame shortcuts of every view. `centerx`/`centery` are half the view's own
// size; their setters ignore the value and centre the view in its superview.
#include "platform/ui/View.h"

class UIViewSize {
public:
    using View = platform::View;
    static platform::Size size(const View& v) { return v.frame().size; }
    static void setSize(View& v, platform::Size s);
    static double left(const View& v) { return v.frame().minX(); }
    static void setLeft(View& v, double x);
    static double top(const View& v) { return v.frame().minY(); }
    static void setTop(View& v, double y);
    // The far edge, not a distance from the superview's right side: x 10 with width 40 gives 50.
    static double right(const View& v) { return v.frame().maxX(); }
    static void setRight(View& v, double x);
    static double bottom(const View& v) { return v.frame().maxY(); }
    static void setBottom(View& v, double y);
    static double width(const View& v) { return v.frame().width(); }
    static void setWidth(View& v, double w);
    static double height(const View& v) { return v.frame().height(); }
    static void setHeight(View& v, double h);
    static platform::Point origin(const View& v) { return v.frame().origin; }
    static void setOrigin(View& v, platform::Point p);
    static double centerX(const View& v) { return v.center().x; }
    // Moves the view horizontally and passes its present vertical centre back unchanged.
    static void setCenterX(View& v, double x) { v.setCenter({x, v.center().y}); }
    static double centerY(const View& v) { return v.center().y; }
    static void setCenterY(View& v, double y) { v.setCenter({v.center().x, y}); }
    // Differs from centerX by the frame's origin: with x 10 and width 40 this gives 20, while
    // centerX gives 30 in the superview's coordinates.
    static double centerx(const View& v) { return v.frame().width() / 2; }
    static double centery(const View& v) { return v.frame().height() / 2; }
    static void setCenterx(View& v, double ignored);
    static void setCentery(View& v, double ignored);
};

#pragma once
// Finding the screen a view sits on, and the frame accessors views share.
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform

class UIViewEx {
public:
    // From the view's superview up (the view itself is never asked): the
    // first next responder that is a screen; nothing when the chain ends.
    static std::shared_ptr<platform::ViewController> ViewController(const platform::View& view);
    static std::shared_ptr<platform::ViewController> viewController(const platform::View& view) {
        return ViewController(view);
    }

    // Each setter changes only its part of the frame (or centre).
    static double x(const platform::View& v);
    static void setX(platform::View& v, double x);
    static double y(const platform::View& v);
    static void setY(platform::View& v, double y);
    static double width(const platform::View& v);
    static void setWidth(platform::View& v, double width);
    static double height(const platform::View& v);
    static void setHeight(platform::View& v, double height);
    static double centerX(const platform::View& v);
    static void setCenterX(platform::View& v, double x);
    static double centerY(const platform::View& v);
    static void setCenterY(platform::View& v, double y);
    static platform::Size size(const platform::View& v);
    static void setSize(platform::View& v, platform::Size size);
    static platform::Point origin(const platform::View& v);
    static void setOrigin(platform::View& v, platform::Point origin);
};

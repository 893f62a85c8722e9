#pragma once
// Images for the secure keyboard's keys: a plain colour, and an image drawn
// into a rectangle with rounded corners.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Image;
}

class UIImagePBHelper {
public:
    static std::shared_ptr<platform::Image> pb_imageFromColor(const platform::Color& color);
    // A new, not opaque image of that size at the screen scale: `image`
    // stretched over it, clipped to the rounded rectangle.
    static std::shared_ptr<platform::Image> pb_drawRectWithRoundCornerToSize(const platform::Image& image, double radius,
                                                                             platform::Size size);
};

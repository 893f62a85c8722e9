#pragma once
// Images filled with one colour.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Image;
}

class UIImageBt {
public:
    // An image of the rectangle's size, the colour filling the rectangle as
    // given (an origin off zero leaves a clear strip).
    static std::shared_ptr<platform::Image> imageWithColorRect(const platform::Color& color, const platform::Rect& rect);
    static std::shared_ptr<platform::Image> imageWithColorSize(const platform::Color& color, platform::Size size);
};

#pragma once
// Colours from "RRGGBB" texts, as the whole application writes them, and
// small images of one colour.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Image;
}

class UIColorExtend {
public:
    // Opaque colour of "RRGGBB" or "#RRGGBB" (characters after the sixth
    // ignored); black for a shorter text. A pair that is not hexadecimal reads as 0.
    static platform::Color getColor(const std::string& text);
    static platform::Color getColorAlpha(const std::string& text, double alpha);
    // One-point images of the colour, or of the given size.
    static std::shared_ptr<platform::Image> createColorImg(const std::string& text);
    static std::shared_ptr<platform::Image> createColorImgAlpha(const std::string& text, double alpha);
    static std::shared_ptr<platform::Image> createColorImgSize(const std::string& text, platform::Size size);
};

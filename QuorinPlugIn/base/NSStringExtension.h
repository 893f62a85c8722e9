#pragma once
// Text sizes: the size a text takes in a font, wrapped at a width.
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class Font;
}

class NSStringExtension {
public:
    // Wrapped at `maxWidth`, unlimited height.
    static platform::Size sizeWithFontMaxW(const std::string& text, const platform::Font& font, double maxWidth);
    static platform::Size sizeWithTextFont(const std::string& text, const platform::Font& font);
};

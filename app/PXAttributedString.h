#pragma once
// Attributed text in the system font of a size and a "RRGGBB" colour.
#include <string>

#include "platform/ui/AttributedString.h"

class PXAttributedString {
public:
    static platform::AttributedString createWithTextColorFontSize(const std::string& text, const std::string& color,
                                                                  float fontSize);
};

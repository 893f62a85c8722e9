#pragma once
// Attributed text for labels that may hold emoticon codes: a code "[name]"
// whose picture "name" is in the bundle becomes that picture, at the font's
// line height; any other text keeps the attributes given.
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"

class NSAttributedStringEmotion {
public:
    static platform::AttributedString emotionAttributedStringFromAttributes(const std::string& text,
                                                                          const platform::TextAttributes& attributes);
    // The rectangle the text needs within `size`, wrapping at its width.
    static platform::Rect boundsWithSize(const platform::AttributedString& text, platform::Size size);
};

/*
 * Puts the system font and the colour that UIColorExtend reads from the text into one attribute
 * set, which covers the whole string.
 */
#include "app/PXAttributedString.h"

#include "app/UIColorExtend.h"

platform::AttributedString PXAttributedString::createWithTextColorFontSize(const std::string& text,
                                                                           const std::string& color, float fontSize) {
    platform::TextAttributes attributes;
    attributes.font = platform::Font::systemFontOfSize(fontSize);
    attributes.foregroundColor = UIColorExtend::getColor(color);
    return platform::AttributedString(text, attributes);
}

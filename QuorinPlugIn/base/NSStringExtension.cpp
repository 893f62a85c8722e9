#include "QuorinPlugIn/base/NSStringExtension.h"

#include <limits>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

platform::Size NSStringExtension::sizeWithFontMaxW(const std::string& text, const platform::Font& font, double maxWidth) {
    return platform::TextLayout::sizeWithFontConstrainedToSize(text, font, {maxWidth, 0});
}

platform::Size NSStringExtension::sizeWithTextFont(const std::string& text, const platform::Font& font) {
    return sizeWithFontMaxW(text, font, std::numeric_limits<double>::max());
}

#include "app/UIColorCategory.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Exception.h"

using namespace platform;

double UIColorCategory::colorComponentFromStartLength(const std::string& text, std::size_t start, std::size_t length) {
    std::string digits = text.substr(start, length);
    if (length == 1) digits += digits;
    unsigned value = 0;
    for (char c : digits) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                : (c >= 'a' && c <= 'f')                   ? c - 'a' + 10
                                                           : 0;
        value = value * 16 + unsigned(d);
    }
    return value / 255.0;
}

Color UIColorCategory::colorWithHexString(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != '#') s += char(std::toupper(static_cast<unsigned char>(c)));
    auto c = [&](std::size_t start, std::size_t length) { return colorComponentFromStartLength(s, start, length); };
    switch (s.size()) {
    case 3: return {c(0, 1), c(1, 1), c(2, 1), 1};
    case 4: return {c(1, 1), c(2, 1), c(3, 1), c(0, 1)};
    case 6: return {c(0, 2), c(2, 2), c(4, 2), 1};
    case 8: return {c(2, 2), c(4, 2), c(6, 2), c(0, 2)};
    default:
        throw Exception(kInvalidColorException, "Color value " + text +
                                                    " is invalid.  It should be a hex value of the form #RBG, #ARGB, "
                                                    "#RRGGBB, or #AARRGGBB");
    }
}

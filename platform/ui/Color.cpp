/*
 * Converts colours to and from hex text, mapping components between 0 to 1 and bytes 0 to 255.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform {

std::optional<Color> Color::fromHex(const std::string& text) {
    std::string t = text;
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < t.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = t[i * 2 + k];
            int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                    : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                    : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                               : -1;
            if (d < 0) return std::nullopt;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    return Color{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
}

std::string Color::hex() const {
    // Clamps first, so out-of-range components still give two digits; 0.5 becomes 127.5 and rounds
    // to 80 in hex.
    auto b = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    // Tests alpha before rounding, so 0.999 still prints a fourth byte, FF.
    if (alpha >= 1) return fmt::format("{:02X}{:02X}{:02X}", b(red), b(green), b(blue));
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", b(red), b(green), b(blue), b(alpha));
}

}  // namespace platform

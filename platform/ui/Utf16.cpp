#include "platform/ui/Utf16.h"

#include <algorithm>

namespace platform::utf16 {
namespace {
// Bytes of the UTF-8 sequence starting with `lead`, and its UTF-16 units.
std::size_t seqBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // stray byte: count it as one character
}
std::size_t seqUnits(std::size_t bytes) { return bytes == 4 ? 2 : 1; }
}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t b = seqBytes(static_cast<unsigned char>(s[i]));
        n += seqUnits(b);
        i += b;
    }
    return n;
}

std::size_t byteOffset(std::string_view s, std::size_t units) {
    std::size_t u = 0, i = 0;
    while (i < s.size()) {
        std::size_t b = seqBytes(static_cast<unsigned char>(s[i]));
        if (u + seqUnits(b) > units) break;
        u += seqUnits(b);
        i += b;
    }
    return std::min(i, s.size());
}

std::size_t unitOffset(std::string_view s, std::size_t bytes) {
    std::size_t u = 0;
    for (std::size_t i = 0; i < s.size() && i < bytes;) {
        std::size_t b = seqBytes(static_cast<unsigned char>(s[i]));
        u += seqUnits(b);
        i += b;
    }
    return u;
}

std::size_t unitsOfCharacterBefore(std::string_view s, std::size_t units) {
    std::size_t u = 0, last = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t b = seqBytes(static_cast<unsigned char>(s[i]));
        if (u + seqUnits(b) > units) break;
        last = seqUnits(b);
        u += last;
        i += b;
    }
    return units == 0 ? 0 : last;
}

Range clamp(std::string_view s, Range r) {
    std::size_t n = length(s);
    r.location = std::min(r.location, n);
    r.length = std::min(r.length, n - r.location);
    return r;
}

std::optional<Range> deletionRange(std::string_view s, Range selection) {
    Range r = clamp(s, selection);
    if (r.length > 0) return r;
    std::size_t back = unitsOfCharacterBefore(s, r.location);
    if (back == 0) return std::nullopt;
    return Range{r.location - back, back};
}

std::string substring(std::string_view s, Range r) {
    std::size_t a = byteOffset(s, r.location), b = byteOffset(s, r.location + r.length);
    return std::string(s.substr(a, b - a));
}

std::string replace(std::string_view s, Range r, std::string_view with) {
    std::size_t a = byteOffset(s, r.location), b = byteOffset(s, r.location + r.length);
    std::string out(s.substr(0, a));
    out += with;
    out += s.substr(b);
    return out;
}

}  // namespace platform::utf16

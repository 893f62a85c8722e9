#include "platform/ui/Utf16.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace platform::utf16 {

// Counting and offsets are Text's, so every text of the system reads
// ill-formed bytes the same way: one U+FFFD per maximal ill-formed sequence.

std::size_t length(std::string_view s) { return Text::utf16Length(s); }

std::size_t byteOffset(std::string_view s, std::size_t units) {
    return Text::utf8OffsetFromUtf16Offset(s, units).value_or(s.size());
}

std::size_t unitOffset(std::string_view s, std::size_t bytes) {
    return Text::utf16OffsetFromUtf8Offset(s, std::min(bytes, s.size())).value_or(0);
}

std::size_t unitsOfCharacterBefore(std::string_view s, std::size_t units) {
    // The character that ends at or before `units`: a caret inside a pair counts from the pair's start.
    std::size_t end = Text::utf16OffsetFromUtf8Offset(s, byteOffset(s, units)).value_or(0);
    if (end == 0) return 0;
    std::size_t start = Text::utf16OffsetFromUtf8Offset(s, byteOffset(s, end - 1)).value_or(0);
    return end - start;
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

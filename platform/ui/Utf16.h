#pragma once
// Text is UTF-8; carets, selections and attribute ranges count UTF-16 units,
// as the phone's text system does.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Range {
    std::size_t location = 0, length = 0;
    bool operator==(const Range&) const = default;
    std::size_t end() const { return location + length; }
};

namespace utf16 {
std::size_t length(std::string_view utf8);
// Byte offset of UTF-16 offset `units` (clamped to the end; inside a surrogate
// pair it rounds to the character's start).
std::size_t byteOffset(std::string_view utf8, std::size_t units);
std::size_t unitOffset(std::string_view utf8, std::size_t bytes);
// The UTF-16 length of the character that ends at unit offset `units`.
std::size_t unitsOfCharacterBefore(std::string_view utf8, std::size_t units);
std::string substring(std::string_view utf8, Range r);
// `r` cut to the text.
Range clamp(std::string_view utf8, Range r);
// What the delete key removes: the selection, or the character before the
// caret; nothing at the start.
std::optional<Range> deletionRange(std::string_view utf8, Range selection);
std::string replace(std::string_view utf8, Range r, std::string_view with);
}  // namespace utf16

}  // namespace platform

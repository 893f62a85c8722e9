#pragma once
// Text helpers for UTF-8 strings. The phone counts text in UTF-16 code units
// (text fields, ranges, length limits), so lengths and offsets are offered in
// those units as well.
//
// Ill-formed UTF-8 counts as U+FFFD, one unit per maximal ill-formed sequence,
// the same way every conversion here reads it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Locale;

class Text {
public:
    static bool isValidUtf8(std::string_view text);
    static std::u16string utf16(std::string_view text);
    static std::string utf8(std::u16string_view text);

    static std::size_t utf16Length(std::string_view text);
    // Below, equal to or above zero as `a` sorts before, with or after `b` by
    // their UTF-16 code units (the phone's order of texts), without converting.
    // Inline up to the first differing byte: sorts of keys (a signature's
    // parameters) are nearly always decided there, by two ASCII bytes.
    static int compareUtf16(std::string_view a, std::string_view b) {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        std::size_t i = 0;
        while (i < n && a[i] == b[i]) ++i;
        if (i == n) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Two ASCII bytes end whatever sequence the shared bytes before them hold, so
        // the units up to them are the same whatever the rest is: they decide alone.
        if (x < 0x80 && y < 0x80) return int(x) - int(y);
        return compareUtf16From(a, b, i);
    }
    // The UTF-8 offset where the character at UTF-16 offset `offset` begins;
    // an offset inside a surrogate pair is taken back to the pair's start.
    // Nothing beyond the end.
    static std::optional<std::size_t> utf8OffsetFromUtf16Offset(std::string_view text, std::size_t offset);
    // The UTF-16 offset of the character that holds byte `offset`; an offset
    // inside a multi-byte character counts from that character's start.
    // Nothing beyond the end.
    static std::optional<std::size_t> utf16OffsetFromUtf8Offset(std::string_view text, std::size_t offset);
    // The text of a UTF-16 range; both ends inside a surrogate pair move back
    // to the pair's start, so a cut never splits a character. Nothing when
    // the range reaches beyond the end.
    static std::optional<std::string> substringWithUtf16Range(std::string_view text, std::size_t location,
                                                              std::size_t length);

    // Full Unicode case mapping (ß becomes SS), in the root locale unless one is given.
    static std::string uppercase(std::string_view text);
    static std::string uppercase(std::string_view text, const Locale& locale);
    static std::string lowercase(std::string_view text);
    static std::string lowercase(std::string_view text, const Locale& locale);
    // Case folding for caseless comparison.
    static std::string caseFold(std::string_view text);

    // Removes, from both ends, the white space of Unicode category Zs (space,
    // no-break space U+00A0, ideographic space U+3000, ...) and tab U+0009.
    static std::string trimWhitespace(std::string_view text);
    // The same plus the line breaks: U+000A to U+000D, U+0085, U+2028, U+2029.
    static std::string trimWhitespaceAndNewlines(std::string_view text);

private:
    // compareUtf16 where the texts first differ at byte `at`, not both ASCII there.
    static int compareUtf16From(std::string_view a, std::string_view b, std::size_t at);
};

}  // namespace platform

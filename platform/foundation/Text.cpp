/*
 * Measures, compares, slices, trims and changes the case of UTF-8 text, with offsets that can be
 * given in UTF-16 units. The offset functions and trimming walk the code points through one shared
 * helper and keep to their byte boundaries, while the case functions convert to an ICU string and
 * back. An ill-formed sequence counts as one U+FFFD in the walk, but slices are cut from the
 * original bytes and keep it unchanged.
 */
#include "platform/foundation/Text.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Locale.h"

namespace platform {
namespace {

// Walks `text` one code point at a time: calls step(begin, end, codePoint)
// with the code point's byte range and stops when it returns false.
// Ill-formed sequences arrive as U+FFFD.
template <class Step>
void forEachCodePoint(std::string_view text, Step step) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t begin = i;
        UChar32 c;
        // Moves i past the sequence just read, so begin and i enclose exactly its bytes.
        U8_NEXT_OR_FFFD(s, i, length, c);
        if (!step(static_cast<std::size_t>(begin), static_cast<std::size_t>(i), c)) return;
    }
}

bool isWhitespace(UChar32 c, bool newlines) {
    // Tab is a control character, so the category test alone would miss it; the category does
    // include U+00A0 and U+3000.
    if (c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR) return true;
    return newlines && ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029);
}

// `end` moves behind every character that is not whitespace, so after the walk it marks the last
// one, and whitespace in the middle stays.
std::string trimUnicodeWhitespace(std::string_view text, bool newlines) {
    std::optional<std::size_t> begin;
    std::size_t end = 0;
    forEachCodePoint(text, [&](std::size_t from, std::size_t to, UChar32 c) {
        if (!isWhitespace(c, newlines)) {
            if (!begin) begin = from;
            end = to;
        }
        return true;
    });
    if (!begin) return {};
    return std::string(text.substr(*begin, end - *begin));
}

}  // namespace

// `at` must be a valid index in both texts, and the bytes before it must be equal, since only the
// bytes at that place are weighed. The byte shortcut holds only for valid UTF-8; otherwise both
// texts are converted and compared whole.
int Text::compareUtf16From(std::string_view a, std::string_view b, std::size_t at) {
    const auto x = static_cast<unsigned char>(a[at]), y = static_cast<unsigned char>(b[at]);
    if (!isValidUtf8(a) || !isValidUtf8(b)) {
        const std::u16string u = utf16(a), v = utf16(b);
        return u < v ? -1 : u > v ? 1 : 0;
    }
    // UTF-8 bytes sort as code points; in UTF-16, U+E000 to U+FFFF (lead bytes
    // EE and EF) come after the surrogate pairs of U+10000 and up (F0 to F4).
    auto weight = [](unsigned char c) { return c == 0xEE || c == 0xEF ? c + 0x10 : int(c); };
    // U+FF01 starts with EF, weight 255, and U+1F600 with F0, weight 240, so U+FF01 sorts later,
    // as FF01 does after D83D in UTF-16.
    return weight(x) - weight(y);
}

bool Text::isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::u16string Text::utf16(std::string_view text) {
    const icu::UnicodeString u = icu_support::unicode(text);
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

std::string Text::utf8(std::u16string_view text) {
    return icu_support::utf8(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
}

std::size_t Text::utf16Length(std::string_view text) {
    std::size_t units = 0;
    forEachCodePoint(text, [&](std::size_t, std::size_t, UChar32 c) {
        units += U16_LENGTH(c);
        return true;
    });
    return units;
}

// An offset inside a surrogate pair is rounded down to the start of its character. In "a",
// U+1F600, "b", offsets 1 and 2 both give byte 1, 3 gives byte 5, 4 gives the end at 6, and 5
// gives nothing.
std::optional<std::size_t> Text::utf8OffsetFromUtf16Offset(std::string_view text, std::size_t offset) {
    std::size_t units = 0;
    std::optional<std::size_t> found;
    forEachCodePoint(text, [&](std::size_t from, std::size_t, UChar32 c) {
        units += U16_LENGTH(c);
        if (units > offset) {
            found = from;
            return false;
        }
        return true;
    });
    if (found) return found;
    // The end of the text is a valid offset although no character starts there.
    if (offset == units) return text.size();
    return std::nullopt;
}

// An offset inside a sequence gives the units before that character: with the same text, bytes 1
// to 4 all give 1. The end gives the full length.
std::optional<std::size_t> Text::utf16OffsetFromUtf8Offset(std::string_view text, std::size_t offset) {
    if (offset > text.size()) return std::nullopt;
    std::size_t units = 0;
    std::optional<std::size_t> found;
    forEachCodePoint(text, [&](std::size_t, std::size_t to, UChar32 c) {
        if (offset < to) {
            found = units;
            return false;
        }
        units += U16_LENGTH(c);
        return true;
    });
    return found ? *found : units;
}

std::optional<std::string> Text::substringWithUtf16Range(std::string_view text, std::size_t location,
                                                         std::size_t length) {
    // Keeps location + length from wrapping round to a small offset that would look valid.
    if (location > SIZE_MAX - length) return std::nullopt;
    const auto begin = utf8OffsetFromUtf16Offset(text, location);
    // Both ends round down, so a range covering only the first half of a pair is empty, while one
    // covering only the second half yields the whole character.
    const auto end = utf8OffsetFromUtf16Offset(text, location + length);
    if (!begin || !end) return std::nullopt;
    return std::string(text.substr(*begin, *end - *begin));
}

// The root locale keeps the result independent of the user's language: "i" becomes "I" even where
// Turkish rules would give a dotted capital. The length may change, as "ß" becomes "SS".
std::string Text::uppercase(std::string_view text) {
    return icu_support::utf8(icu_support::unicode(text).toUpper(icu::Locale::getRoot()));
}

std::string Text::uppercase(std::string_view text, const Locale& locale) {
    return icu_support::utf8(icu_support::unicode(text).toUpper(locale.icuLocale()));
}

std::string Text::lowercase(std::string_view text) {
    return icu_support::utf8(icu_support::unicode(text).toLower(icu::Locale::getRoot()));
}

std::string Text::lowercase(std::string_view text, const Locale& locale) {
    return icu_support::utf8(icu_support::unicode(text).toLower(locale.icuLocale()));
}

// For comparing without regard to case, not for display: "ß" and "SS" both fold to "ss".
std::string Text::caseFold(std::string_view text) {
    return icu_support::utf8(icu_support::unicode(text).foldCase());
}

std::string Text::trimWhitespace(std::string_view text) { return trimUnicodeWhitespace(text, false); }

std::string Text::trimWhitespaceAndNewlines(std::string_view text) { return trimUnicodeWhitespace(text, true); }

}  // namespace platform

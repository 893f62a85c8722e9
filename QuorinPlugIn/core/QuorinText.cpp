/*
 * Small conversions without shared state, which take odd input without failing: numbers clamp,
 * flags turn false and missing fields become empty.
 */
#include "QuorinPlugIn/core/QuorinText.h"

#include <cstdio>

#include "platform/foundation/MarkupEscaping.h"

namespace QuorinText {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Stops at the first character that is not a digit: " +12ab" gives 12, and "ab" gives 0.
std::uint64_t unsignedValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, so the value cannot wrap. 18446744073709551615 still fits;
        // with a final 6 the result stays at the maximum, or 0 after a minus.
        if (value > (UINT64_MAX - digit) / 10) return negative ? 0 : UINT64_MAX;
        value = value * 10 + digit;
    }
    return negative ? 0 : value;
}

// Integer division avoids rounding, and the padding keeps 5 fen as "0.05".
std::string yuan(std::uint64_t fen) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(fen / 100),
                  static_cast<unsigned long long>(fen % 100));
    return text;
}

bool flag(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // Only zeros, or nothing at all, is false. " 010" is true through its 1, while "0.5" stops at
    // the point and is false.
    if (i >= text.size()) return false;
    const char c = text[i];
    return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}

std::string xmlEscaped(std::string_view text) { return platform::escapedMarkup(text); }

std::string field(const std::map<std::string, std::string>& record, const char* name) {
    auto it = record.find(name);
    return it == record.end() ? std::string() : it->second;
}

}  // namespace QuorinText

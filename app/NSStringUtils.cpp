/*
 * Stateless helpers for checking, trimming, hashing, encoding and measuring text. The isEmpty
 * overloads deal with their own kind of nothing and then share the string_view version, which the
 * Base64 functions also use as their first test. Digests and Base64 work on bytes, while the two
 * measuring functions lay the text out in the system font.
 */
#include "app/NSStringUtils.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

// The null test must come first, because building a string_view from a null pointer is undefined.
bool NSStringUtils::isEmpty(const char* text) { return text == nullptr || isEmpty(std::string_view(text)); }

bool NSStringUtils::isEmpty(std::string_view text) {
    // all_of is true for an empty range, so "" and "   " both count as empty, while "\t" does not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool NSStringUtils::isEmpty(const std::optional<std::string>& text) { return !text || isEmpty(std::string_view(*text)); }

bool NSStringUtils::isEmpty(const Value& value) {
    if (value.is_null()) return true;
    if (value.is_string()) return isEmpty(std::string_view(value.get_ref<const std::string&>()));
    return false;
}

bool NSStringUtils::containsStr(std::string_view self, std::optional<std::string_view> str) {
    // find would report an empty needle at position 0, so it is ruled out beforehand.
    if (!str || str->empty()) return false;
    return self.find(*str) != std::string_view::npos;
}

std::string NSStringUtils::trim(std::string_view self) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // begin and end bound a half-open range: " \tab " ends with 2 and 4, giving "ab". For blank
    // text they meet, and the result is empty.
    std::size_t begin = 0, end = self.size();
    while (begin < end && blank(self[begin])) ++begin;
    while (end > begin && blank(self[end - 1])) --end;
    return std::string(self.substr(begin, end - begin));
}

std::string NSStringUtils::trimAll(std::string_view self) {
    std::string out;
    out.reserve(self.size());
    for (char c : self)
        if (c != ' ') out.push_back(c);
    return out;
}

std::string NSStringUtils::md5(std::string_view self) {
    // With no NUL, find returns npos and min picks the full size.
    std::string_view cString = self.substr(0, std::min(self.size(), self.find('\0')));
    return Digest::hex(DigestAlgorithm::MD5, cString, Hex::Case::Upper);
}

std::string NSStringUtils::sha1(std::string_view self) { return Digest::hex(DigestAlgorithm::SHA1, self); }

bool NSStringUtils::isPureNumber(std::string_view self) {
    return std::all_of(self.begin(), self.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string NSStringUtils::base64Encode(std::string_view self) {
    // Text made only of blanks also encodes to "", not to the Base64 of its blanks.
    if (isEmpty(self)) return "";
    return Base64::encode(bytesOf(self));
}

std::optional<std::string> NSStringUtils::base64Decode(std::string_view self) {
    if (isEmpty(self)) return std::string();
    std::string alphabetOnly;
    // Line breaks and blanks inside wrapped Base64 are dropped here, as are "-" and "_". The cast
    // is needed because isalnum is undefined for negative char values, which UTF-8 bytes can be.
    for (char c : self)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=') alphabetOnly.push_back(c);
    auto bytes = Base64::decode(alphabetOnly);
    if (!bytes) return std::nullopt;
    std::string text = toString(*bytes);
    if (!Text::isValidUtf8(text)) return std::nullopt;
    return text;
}

float NSStringUtils::getLabelWidthForFontSize(std::string_view self, float fontSize) {
    Font font = Font::systemFontOfSize(fontSize);
    // The box is slightly taller than the font size, 14 for a 12-point font, and only its width is
    // used.
    Rect box = TextLayout::boundingRectWithSize(AttributedString(std::string(self)), Size{0, fontSize + 2.0}, font);
    return static_cast<float>(box.size.width);
}

float NSStringUtils::getLabelHeightForFontSizeFixedWidth(std::string_view self, float fontSize, float fixedWidth) {
    Font font = Font::systemFontOfSize(fontSize);
    Rect box = TextLayout::boundingRectWithSize(AttributedString(std::string(self)), Size{fixedWidth, 0}, font);
    return static_cast<float>(box.size.height);
}

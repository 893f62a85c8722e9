/*
 * Escapes a text character by character and turns it back byte by byte. Escaping walks whole UTF-8
 * characters, because another charset has to encode a character as a unit before its bytes become
 * %XX. Unescaping gathers the raw bytes first and interprets them in the charset at the end, since
 * one character may be spread over several escapes.
 */
#include "platform/foundation/PercentEscaping.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/TextEncoding.h"

namespace {

bool isUtf8Charset(const std::string& charset) { return charset == "UTF-8" || charset == "utf-8" || charset == "UTF8"; }

bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Gives -1 for a character that is no hexadecimal digit, which unescape() takes as a sign to leave
// the percent sign alone.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte count of the UTF-8 character that begins with `lead` (the text is valid).
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

}  // namespace

namespace platform {

std::optional<std::string> PercentEscaping::escape(std::string_view utf8, std::string_view allowed,
                                                   const std::string& charset) {
    // Must come first: utf8Length() trusts the lead byte, and the walk below relies on whole
    // characters.
    if (!Text::isValidUtf8(utf8)) return std::nullopt;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const bool direct = isUtf8Charset(charset);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = utf8Length(lead);
        std::string_view character = utf8.substr(i, length);
        i += length;
        // The length test keeps the allowed set to ASCII; a longer character is escaped whatever
        // the set holds.
        if (length == 1 && (isAsciiAlnum(lead) || allowed.find(static_cast<char>(lead)) != std::string_view::npos)) {
            out.push_back(static_cast<char>(lead));
            continue;
        }
        std::string bytes;
        // An ASCII character keeps its own byte in every charset and skips the encoder.
        if (direct || length == 1) {
            bytes = std::string(character);
        } else {
            auto encoded = TextEncoding::encode(character, charset);
            if (!encoded) return std::nullopt;
            bytes.assign(encoded->begin(), encoded->end());
        }
        // In UTF-8, é is the bytes C3 A9 and becomes %C3%A9: for A9 the high half is 10, digit A,
        // and the low half is 9.
        for (unsigned char b : bytes) {
            out.push_back('%');
            out.push_back(kDigits[b >> 4]);
            out.push_back(kDigits[b & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> PercentEscaping::unescape(std::string_view text, const std::string& charset) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A. The result is not scanned again, so
                // "%2541" becomes "%41" and stops there.
                bytes.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        bytes.push_back(text[i]);
    }
    if (isUtf8Charset(charset)) {
        if (!Text::isValidUtf8(bytes)) return std::nullopt;
        return bytes;
    }
    return TextEncoding::decode(std::string_view(bytes), charset);
}

}  // namespace platform

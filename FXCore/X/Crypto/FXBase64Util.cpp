/*
 * Turns bytes into Base64 text and back. Both directions rest on one order of 64 characters:
 * kAlphabet maps values to characters and alphabetValue maps them back, so the two must change
 * together. Empty data encodes to nothing through the optional functions, while empty text decodes
 * to empty bytes.
 */
#include "FXCore/X/Crypto/FXBase64Util.h"

namespace {
constexpr const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

int FXBase64Util::alphabetValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string FXBase64Util::encode(const platform::Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Missing bytes stay zero in the 24-bit group, and "=" stands where a character would hold
        // no data: 0x4D 0x61 gives the values 19, 22 and 4, so TWE=.
        unsigned v = static_cast<unsigned>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned>(data[i + 1]) << 8;
        if (i + 2 < data.size()) v |= data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

std::optional<std::string> FXBase64Util::encodeBase64WithData(const platform::Bytes& data) {
    if (data.empty()) return std::nullopt;
    return encode(data);
}

std::optional<std::string> FXBase64Util::encodeBase64WithString(const std::string& text) {
    return encodeBase64WithData(platform::toBytes(text));
}

std::optional<platform::Bytes> FXBase64Util::decodeBase64WithString(const std::string& text) {
    platform::Bytes out;
    unsigned bits = 0;
    int bitCount = 0;
    std::size_t dataChars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 128) return std::nullopt;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r') continue;
        if (c == '=') {
            // A lone "=" after a single character of a group cannot be padding.
            if (dataChars % 4 == 1 && (i + 1 >= text.size() || text[i + 1] != '=')) return std::nullopt;
            continue;
        }
        int v = alphabetValue(c);
        if (v < 0) return std::nullopt;
        ++dataChars;
        bits = (bits << 6) | static_cast<unsigned>(v);
        bitCount += 6;
        // At most 12 bits wait here, so one byte per character is enough. For TWE= the count goes
        // to 6, 12 (left 4), then 10 (left 2): two bytes come out and the last two bits are
        // dropped.
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}

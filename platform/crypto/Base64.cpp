#include "platform/crypto/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::int8_t kWhite = -2;
constexpr std::int8_t kBad = -1;

constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    for (char c : {' ', '\t', '\r', '\n', '\v', '\f'}) t[static_cast<unsigned char>(c)] = kWhite;
    return t;
}
constexpr auto kTable = makeTable();

}  // namespace

std::string Base64::encode(ByteView data, LineLength lines, std::string_view lineEnding) {
    const std::size_t encodedLength = (data.size() + 2) / 3 * 4;
    const auto lineLength = static_cast<std::size_t>(lines);
    std::string out;
    std::size_t breaks = lineLength && encodedLength ? (encodedLength - 1) / lineLength : 0;
    out.reserve(encodedLength + breaks * lineEnding.size());

    std::size_t column = 0;
    auto put = [&](char c) {
        if (lineLength && column == lineLength) {
            out.append(lineEnding);
            column = 0;
        }
        out.push_back(c);
        ++column;
    };
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put(kAlphabet[v & 63]);
    }
    if (std::size_t rest = data.size() - i) {
        std::uint32_t v = std::uint32_t(data[i]) << 16;
        if (rest == 2) v |= std::uint32_t(data[i + 1]) << 8;
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

CryptoResult<Bytes> Base64::decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;    // characters in the current group, "=" included
    int padding = 0;  // "=" seen in the current group
    bool finished = false;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        const std::int8_t v = kTable[static_cast<unsigned char>(c)];
        if (v == kWhite) continue;
        if (finished) return cryptoError(CryptoErrorCode::BadEncoding, "Base64 text goes on after its end");
        if (c == '=') {
            if (count < 2) return cryptoError(CryptoErrorCode::BadEncoding, "misplaced \"=\" in Base64 text");
            ++padding;
            group <<= 6;
        } else if (v == kBad) {
            return cryptoError(CryptoErrorCode::BadEncoding,
                               "character outside the Base64 alphabet at offset " + std::to_string(pos));
        } else {
            if (padding) return cryptoError(CryptoErrorCode::BadEncoding, "misplaced \"=\" in Base64 text");
            group = (group << 6) | static_cast<std::uint32_t>(v);
        }
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
            finished = padding > 0;
            group = 0;
            count = 0;
        }
    }
    if (count != 0) return cryptoError(CryptoErrorCode::BadEncoding, "Base64 text is not complete (missing \"=\")");
    return out;
}

}  // namespace platform

#include "SekvoSDK/Base64.h"

#include <array>

namespace sekvo {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kSkip = 0xFF;

const std::array<std::uint8_t, 256>& table() {
    static const std::array<std::uint8_t, 256> t = [] {
        std::array<std::uint8_t, 256> values{};
        values.fill(kSkip);
        for (std::uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
        values['='] = 0;
        return values;
    }();
    return t;
}

}  // namespace

std::string Base64::encode(const std::uint8_t* bytes, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (std::size_t rest = length - i) {
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

platform::Bytes Base64::decode(std::string_view text) {
    const auto& t = table();
    std::string counted;
    counted.reserve(text.size());
    for (char c : text)
        if (t[static_cast<unsigned char>(c)] != kSkip) counted += c;
    if (counted.empty() || counted.size() % 4 != 0) return {};

    platform::Bytes out;
    out.reserve(counted.size() / 4 * 3);
    for (std::size_t i = 0; i < counted.size(); i += 4) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 6) | t[static_cast<unsigned char>(counted[i + k])];
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    std::string_view last(counted.data() + counted.size() - 4, 4);
    if (last[2] == '=')
        out.resize(out.size() - 2);
    else if (last[3] == '=')
        out.resize(out.size() - 1);
    return out;
}

std::optional<platform::Bytes> Base64::decodeStrict(std::string_view text) {
    const auto& t = table();
    std::string counted;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (t[static_cast<unsigned char>(c)] == kSkip) return std::nullopt;
        counted += c;
    }
    if (counted.size() % 4 != 0) return std::nullopt;
    // "=" only as the last one or two characters.
    auto pad = counted.find('=');
    if (pad != std::string::npos) {
        if (pad < counted.size() - 2) return std::nullopt;
        for (std::size_t i = pad; i < counted.size(); ++i)
            if (counted[i] != '=') return std::nullopt;
    }
    if (counted.empty()) return platform::Bytes{};
    return decode(counted);
}

}  // namespace sekvo

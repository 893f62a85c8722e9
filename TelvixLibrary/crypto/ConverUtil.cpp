#include "TelvixLibrary/crypto/ConverUtil.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Log.h"

namespace {

int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return static_cast<unsigned char>(c) - 87;
}

platform::Bytes untilZero(const platform::Bytes& data) {
    return platform::Bytes(data.begin(), std::find(data.begin(), data.end(), 0));
}

}  // namespace

std::string ConverUtil::base64Encoding(const platform::Bytes& data) {
    if (data.empty()) return "";
    std::string text;
    std::size_t whole = data.size() / 3 * 3;
    for (std::size_t at = 0; at < whole; at += 3) {
        text += platform::Base64::encode(platform::ByteView(data.data() + at, 3));
        if ((at / 3 + 1) % 15 == 0) text += ' ';
    }
    if (whole < data.size()) text += platform::Base64::encode(platform::ByteView(data.data() + whole, data.size() - whole));
    return text;
}

std::string ConverUtil::parseByte2HexString(const platform::Bytes& data) {
    std::string text = platform::Hex::encode(untilZero(data));
    platform::Log::system().debug("bytes 的16进制数为:{}", text);
    return text;
}

std::string ConverUtil::parseByteArray2HexString(const platform::Bytes& data) {
    std::string text = parseByte2HexString(data);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

platform::Bytes ConverUtil::parseHexToByteArray(std::string_view hex) {
    platform::Bytes bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<std::uint8_t>((nibble(hex[at]) << 4) + nibble(hex[at + 1])));
    platform::Log::system().debug("newData={}", platform::Hex::encode(bytes));
    return bytes;
}

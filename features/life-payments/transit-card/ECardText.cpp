/*
 * Turns answer bytes into hex text, and fields of that text into padded decimals or yuan.
 * decimalField and yuanField both run slice and then hexToInt, and a failure at either step passes
 * on as an empty result instead of an exception.
 */
#include "features/life-payments/transit-card/ECardText.h"

#include <cstdio>

#include "app/NSStringUtils.h"
#include "platform/crypto/Hex.h"

namespace ecardtext {

std::string hexOf(const platform::Bytes& bytes) {
    return platform::Hex::encode(platform::ByteView(bytes.data(), bytes.size()), platform::Hex::Case::Upper);
}

std::optional<platform::Bytes> bytesOfHex(std::string_view text) {
    // ABC is read as 0ABC, which is the bytes 0A and BC.
    std::string even = text.size() % 2 ? "0" + std::string(text) : std::string(text);
    auto bytes = platform::Hex::decode(even);
    if (!bytes.ok()) return std::nullopt;
    return bytes.value();
}

std::optional<std::string> slice(const std::string& hex, std::size_t offset, std::size_t length) {
    // Subtracting after the first test avoids offset + length, which could wrap around for huge
    // arguments.
    if (offset > hex.size() || hex.size() - offset < length) return std::nullopt;
    return hex.substr(offset, length);
}

std::optional<std::uint32_t> hexToInt(std::string_view hex) {
    // Eight digits fill 32 bits; a ninth would push the first one out in the shift below.
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
        const int d = platform::Hex::digitValue(c);
        if (d < 0) return std::nullopt;
        value = value << 4 | std::uint32_t(d);
    }
    return value;
}

std::optional<std::string> padLeft(std::string_view text, std::size_t n, char fill) {
    std::string trimmed = NSStringUtils::trim(text);
    // This also keeps the subtraction below from going under zero. Blank text is not refused and
    // becomes all fill.
    if (trimmed.size() > n) return std::nullopt;
    return std::string(n - trimmed.size(), fill) + trimmed;
}

std::optional<std::string> decimalField(const std::string& hex, std::size_t offset, std::size_t length, std::size_t n) {
    auto digits = slice(hex, offset, length);
    auto value = digits ? hexToInt(*digits) : std::nullopt;
    if (!value) return std::nullopt;
    // 00001388 with n = 8 gives 00005000, while 05F5E100 is 100000000, nine digits, and gives
    // nothing.
    return padLeft(std::to_string(*value), n, '0');
}

std::optional<std::string> yuanField(const std::string& hex, std::size_t offset, std::size_t length) {
    auto digits = slice(hex, offset, length);
    auto value = digits ? hexToInt(*digits) : std::nullopt;
    if (!value) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(float(*value) / 100.0f));
    return std::string(text);
}

bool succeeded(const std::optional<platform::Bytes>& answer) {
    const auto n = answer ? answer->size() : 0;
    // The size is tested first because n is unsigned and n - 2 would wrap for shorter answers.
    return n >= 2 && (*answer)[n - 2] == 0x90 && (*answer)[n - 1] == 0x00;
}

}  // namespace ecardtext

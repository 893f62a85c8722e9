/*
 * Converts between bytes and hex and draws random fill. Writing gives upper case, reading takes
 * either case, and bad input never raises an error.
 */
#include "QuorinPlugIn/core/KarvonStr.h"

#include "platform/crypto/Random.h"

std::string KarvonStr::getRandStr(long count) const {
    std::string out;
    for (long i = 0; i < count; ++i) out += base_string[platform::Random::uint32() % base_string.size()];
    return out;
}

std::string KarvonStr::byte2hexLength(const std::uint8_t* bytes, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::string KarvonStr::byteArray2hex(const std::vector<std::uint8_t>& bytes) {
    return byte2hexLength(bytes.data(), bytes.size());
}

namespace {

int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> KarvonStr::hex2byte(std::string_view hex) {
    std::vector<std::uint8_t> out;
    out.reserve(hex.size() / 2);
    // A last digit without a partner is dropped: "ABC" gives the single byte AB. Adding to i, not
    // subtracting from the size, keeps an empty text from wrapping around.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        // A bad pair still yields a byte, so the bytes after it keep their positions.
        out.push_back(high < 0 || low < 0 ? 0 : static_cast<std::uint8_t>(high << 4 | low));
    }
    return out;
}

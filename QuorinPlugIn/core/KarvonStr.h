#pragma once
// Random fill texts over a 36-character alphabet, and hex of bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KarvonStr {
public:
    // "A" to "Z" followed by "0" to "9".
    std::string base_string = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // `count` characters of base_string, each at a fresh random number modulo
    // 36; nothing for a count of 0 or less.
    std::string getRandStr(long count) const;
    static std::string byte2hexLength(const std::uint8_t* bytes, std::size_t count);
    static std::string byteArray2hex(const std::vector<std::uint8_t>& bytes);
    // Two hex digits a byte; a pair that is not hex reads as 0.
    static std::vector<std::uint8_t> hex2byte(std::string_view hex);
};

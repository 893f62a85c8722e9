#pragma once
// Bytes as the spaced upper-case hexadecimal the byte examples are written in.
#include <cstdint>
#include <string>
#include <vector>

namespace messages::testing {

inline std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

}  // namespace messages::testing

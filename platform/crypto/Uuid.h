#pragma once
// Random (version 4) UUIDs.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

class Uuid {
public:
    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F": upper-case hex in groups of
    // 8-4-4-4-12, the form the phone hands out.
    static std::string create();
    static std::array<std::uint8_t, 16> createBytes();
    static std::string toString(const std::array<std::uint8_t, 16>& bytes);
};

}  // namespace platform

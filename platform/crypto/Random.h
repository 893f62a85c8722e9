#pragma once
// Random numbers from the system's secure generator.
#include <cstddef>
#include <cstdint>

#include "platform/foundation/Bytes.h"

namespace platform {

class Random {
public:
    static Bytes bytes(std::size_t count);
    static void fill(std::uint8_t* data, std::size_t count);
    static std::uint32_t uint32();
    // Uniform in [0, upperBound); 0 for an upper bound of 0.
    static std::uint32_t uniform(std::uint32_t upperBound);
};

}  // namespace platform

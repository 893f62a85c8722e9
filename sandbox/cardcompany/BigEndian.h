#pragma once
// Numbers as the card's records hold them: big-endian, a fixed width.
#include <cstdint>

#include "platform/foundation/Bytes.h"

namespace sandbox {

// Appends the low `bytes` bytes of `value`, most significant first.
inline void putBigEndian(platform::Bytes& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace sandbox

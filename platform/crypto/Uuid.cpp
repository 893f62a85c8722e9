/*
 * Makes version 4 UUIDs by overwriting six fixed bits in 16 random bytes, then formats them as
 * text.
 */
#include "platform/crypto/Uuid.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"

namespace platform {

std::array<std::uint8_t, 16> Uuid::createBytes() {
    std::array<std::uint8_t, 16> b;
    Random::fill(b.data(), b.size());
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return b;
}

std::string Uuid::toString(const std::array<std::uint8_t, 16>& bytes) {
    std::string out = Hex::encode(bytes, Hex::Case::Upper);
    // Positions count the dashes already inserted, so they must go in ascending order: 13 is 8 + 1
    // + 4.
    for (std::size_t at : {8, 13, 18, 23}) out.insert(at, 1, '-');
    return out;
}

std::string Uuid::create() { return toString(createBytes()); }

}  // namespace platform

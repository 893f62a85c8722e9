/*
 * Draws numbers and characters from OpenSSL's cryptographic generator, ending the process if it
 * fails.
 */
#include "SekvoSDK/SekvoRandom.h"

#include <cstdlib>
#include <cstring>

#include <openssl/rand.h>

namespace sekvo {

std::uint64_t secureRandomMagnitude() {
    unsigned char bytes[4];
    if (RAND_bytes(bytes, sizeof bytes) != 1) std::abort();  // no safe way on without randomness
    std::uint32_t u;
    std::memcpy(&u, bytes, 4);
    // Widened to 64 bits before negating, since -2^31 has no positive counterpart in 32 bits.
    auto s = static_cast<std::int64_t>(static_cast<std::int32_t>(u));
    return static_cast<std::uint64_t>(s < 0 ? -s : s);
}

// The alphabet must not be empty when count is above 0, as its size is the divisor.
std::string secureRandomText(std::size_t count, const std::string& alphabet) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out += alphabet[secureRandomMagnitude() % alphabet.size()];
    return out;
}

}  // namespace sekvo

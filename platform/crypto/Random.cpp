#include "platform/crypto/Random.h"

#include <climits>

#include <openssl/rand.h>

#include "platform/crypto/OpenSsl.h"

namespace platform {

void Random::fill(std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        const int chunk = count > INT_MAX ? INT_MAX : static_cast<int>(count);
        // Failing here means the system has no entropy source: nothing
        // random can be handed out, so refuse loudly.
        if (RAND_bytes(data, chunk) != 1) ossl::fatal("no secure random bytes");
        data += chunk;
        count -= static_cast<std::size_t>(chunk);
    }
}

Bytes Random::bytes(std::size_t count) {
    Bytes out(count);
    fill(out.data(), out.size());
    return out;
}

std::uint32_t Random::uint32() {
    std::uint8_t b[4];
    fill(b, sizeof b);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

std::uint32_t Random::uniform(std::uint32_t upperBound) {
    if (upperBound < 2) return 0;
    // Reject the top remainder so that every value is equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % upperBound;
    for (;;) {
        std::uint32_t v = uint32();
        if (v < limit) return v % upperBound;
    }
}

}  // namespace platform

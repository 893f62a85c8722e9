#pragma once
// Keyed digests (HMAC), one-shot or fed piece by piece.
#include <memory>

#include "platform/crypto/Digest.h"

namespace platform {

class Hmac {
public:
    Hmac(DigestAlgorithm algorithm, ByteView key);
    ~Hmac();
    Hmac(Hmac&&) noexcept;
    Hmac& operator=(Hmac&&) noexcept;

    Hmac& update(ByteView data);
    Hmac& update(std::string_view text) { return update(bytesOf(text)); }
    // The code of everything fed so far; the object starts over with the same key.
    Bytes finish();

    static Bytes compute(DigestAlgorithm algorithm, ByteView key, ByteView data);

    // Compares two codes in time that does not depend on where they differ.
    static bool equal(ByteView a, ByteView b);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform

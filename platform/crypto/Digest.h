#pragma once
// Message digests, one-shot or fed piece by piece.
#include <memory>
#include <string>

#include "platform/crypto/CryptoResult.h"
#include "platform/crypto/Hex.h"

namespace platform {

enum class DigestAlgorithm { MD5, SHA1, SHA256 };

class Digest {
public:
    explicit Digest(DigestAlgorithm algorithm);
    ~Digest();
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;

    Digest& update(ByteView data);
    Digest& update(std::string_view text) { return update(bytesOf(text)); }
    // The digest of everything fed so far; the object starts over afterwards.
    Bytes finish();

    static Bytes compute(DigestAlgorithm algorithm, ByteView data);
    static Bytes md5(ByteView data) { return compute(DigestAlgorithm::MD5, data); }
    static Bytes sha1(ByteView data) { return compute(DigestAlgorithm::SHA1, data); }
    static Bytes sha256(ByteView data) { return compute(DigestAlgorithm::SHA256, data); }
    // Hex of the digest of a text's UTF-8 bytes, lower-case unless asked; the digest itself is
    // not kept (a request signed by its digest makes one each time).
    static std::string hex(DigestAlgorithm algorithm, std::string_view text, Hex::Case letters = Hex::Case::Lower);

    static std::size_t length(DigestAlgorithm algorithm);
    static const char* name(DigestAlgorithm algorithm);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform

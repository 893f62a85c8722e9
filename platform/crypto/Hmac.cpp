#include "platform/crypto/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>

#include "platform/crypto/OpenSsl.h"

namespace platform {
using ossl::fatal;

namespace {

EVP_MAC* hmacMac() {
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);  // kept for the process
    return mac;
}

ossl::MacCtx newContext(DigestAlgorithm algorithm, ByteView key) {
    ossl::MacCtx ctx(EVP_MAC_CTX_new(hmacMac()));
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(Digest::name(algorithm)), 0),
        OSSL_PARAM_construct_end(),
    };
    // An empty key is a valid HMAC key; OpenSSL wants a non-null pointer for it.
    static const std::uint8_t none = 0;
    if (!ctx || EVP_MAC_init(ctx.get(), key.empty() ? &none : key.data(), key.size(), params) != 1)
        fatal("HMAC set-up failed");
    return ctx;
}

}  // namespace

struct Hmac::State {
    ossl::MacCtx ctx;
};

Hmac::Hmac(DigestAlgorithm algorithm, ByteView key) : state_(new State{newContext(algorithm, key)}) {}
Hmac::~Hmac() = default;
Hmac::Hmac(Hmac&&) noexcept = default;
Hmac& Hmac::operator=(Hmac&&) noexcept = default;

Hmac& Hmac::update(ByteView data) {
    if (EVP_MAC_update(state_->ctx.get(), data.data(), data.size()) != 1) fatal("HMAC failed");
    return *this;
}

Bytes Hmac::finish() {
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    // A null key keeps the key set before and starts a new message.
    if (EVP_MAC_final(state_->ctx.get(), out.data(), &length, out.size()) != 1 ||
        EVP_MAC_init(state_->ctx.get(), nullptr, 0, nullptr) != 1)
        fatal("HMAC failed");
    out.resize(length);
    return out;
}

Bytes Hmac::compute(DigestAlgorithm algorithm, ByteView key, ByteView data) {
    // One message: no fresh start after it (that would hash the key's blocks again).
    ossl::MacCtx ctx = newContext(algorithm, key);
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    if (EVP_MAC_update(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) != 1)
        fatal("HMAC failed");
    out.resize(length);
    return out;
}

bool Hmac::equal(ByteView a, ByteView b) {
    return a.size() == b.size() && (a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace platform

/*
 * Computes MD5, SHA-1 and SHA-256 digests through OpenSSL, either in one call or from pieces
 * gathered in a context. The one-shot functions use no Digest object; an object takes any number
 * of updates, then a finish that readies it for the next message. Library failures go to fatal
 * instead of coming back as a CryptoResult.
 */
#include "platform/crypto/Digest.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/OpenSsl.h"

namespace platform {

namespace {

// Fetched once and kept for the life of the process.
const EVP_MD* digestFor(DigestAlgorithm algorithm) {
    static const EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static const EVP_MD* sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    static const EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    switch (algorithm) {
        case DigestAlgorithm::MD5: return md5;
        case DigestAlgorithm::SHA1: return sha1;
        case DigestAlgorithm::SHA256: return sha256;
    }
    return nullptr;
}

}  // namespace

using ossl::fatal;

// Defined here so that the header needs no OpenSSL types.
struct Digest::State {
    DigestAlgorithm algorithm;
    ossl::MdCtx ctx;
};

Digest::Digest(DigestAlgorithm algorithm) : state_(new State{algorithm, ossl::MdCtx(EVP_MD_CTX_new())}) {
    if (!state_->ctx || EVP_DigestInit_ex2(state_->ctx.get(), digestFor(algorithm), nullptr) != 1)
        fatal("digest set-up failed");
}

// The destructor and the moves are defaulted here because unique_ptr needs the complete State to
// delete it. A moved-from Digest has no state: it may be assigned to or destroyed, but not updated
// or finished.
Digest::~Digest() = default;
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;

Digest& Digest::update(ByteView data) {
    if (EVP_DigestUpdate(state_->ctx.get(), data.data(), data.size()) != 1) fatal("digest failed");
    return *this;
}

// The second init passes no digest, which makes OpenSSL restart with the one already set. The
// buffer has room for the longest digest and is cut to the real length, such as 20 bytes for SHA1.
Bytes Digest::finish() {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(state_->ctx.get(), out.data(), &length) != 1 ||
        EVP_DigestInit_ex2(state_->ctx.get(), nullptr, nullptr) != 1)
        fatal("digest failed");
    out.resize(length);
    return out;
}

Bytes Digest::compute(DigestAlgorithm algorithm, ByteView data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, digestFor(algorithm), nullptr) != 1)
        fatal("digest failed");
    out.resize(length);
    return out;
}

// The raw digest stays in a stack buffer, so only the hex string is built: 32 characters for MD5,
// 64 for SHA256.
std::string Digest::hex(DigestAlgorithm algorithm, std::string_view text, Hex::Case letters) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, digestFor(algorithm), nullptr) != 1) fatal("digest failed");
    return Hex::encode(ByteView(digest, length), letters);
}

std::size_t Digest::length(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::MD5: return 16;
        case DigestAlgorithm::SHA1: return 20;
        case DigestAlgorithm::SHA256: return 32;
    }
    return 0;
}

// Hmac passes these names to OpenSSL to choose its digest, so they must remain names that OpenSSL
// knows.
const char* Digest::name(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::MD5: return "MD5";
        case DigestAlgorithm::SHA1: return "SHA1";
        case DigestAlgorithm::SHA256: return "SHA256";
    }
    return "";
}

}  // namespace platform

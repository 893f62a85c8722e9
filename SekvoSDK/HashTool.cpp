/*
 * Computes digests and HMACs with OpenSSL, over streams, over text, or piece by piece. The stream
 * functions open, drain and close the stream themselves and need no shared state. Plain digests
 * come back as Base64, but HMACs and the text MD5 as lower-case hex. The piecewise MD5 uses one
 * context in the shared object, so md5Init, the updates and md5Final must follow in that order.
 */
#include "SekvoSDK/HashTool.h"

#include <cstring>
#include <memory>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/SekvoTypes.h"

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

// Passes the stream on in chunks of at most sekvo::kChunk bytes, so memory use doesn't grow with
// the input.
template <typename Feed>
void readStream(sekvo::InputStream& stream, Feed feed) {
    std::uint8_t buffer[sekvo::kChunk];
    for (;;) {
        long n = stream.read(buffer, sizeof buffer);
        if (n <= 0) break;  // end, or an error: a negative count never becomes a length
        feed(buffer, static_cast<std::size_t>(n));
    }
}

std::string streamDigest(sekvo::InputStream& stream, const EVP_MD* md) {
    stream.open();
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_DigestInit_ex(ctx.get(), md, nullptr);
    readStream(stream, [&](const std::uint8_t* b, std::size_t n) { EVP_DigestUpdate(ctx.get(), b, n); });
    std::uint8_t out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_DigestFinal_ex(ctx.get(), out, &len);
    stream.close();
    // Encodes the raw digest bytes and not their hex form; for MD5 that is 16 bytes.
    return sekvo::Base64::encode(out, len);
}

std::string lowerHex(const std::uint8_t* bytes, std::size_t length) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Returns hex text, 32 characters for MD5, 40 for SHA1 and 64 for SHA256, or an empty string if
// OpenSSL fails at any checked step.
std::string streamHmac(sekvo::InputStream& stream, const std::string& key, const char* digestName) {
    stream.open();
    std::string k(key.c_str());  // up to the first NUL
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* ctx = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digestName), 0),
        OSSL_PARAM_construct_end()};
    static const unsigned char empty = 0;
    std::string result;
    // EVP_MAC_init reads a null key as "keep the earlier one", so an empty key is passed as a
    // valid pointer with length 0.
    if (ctx && EVP_MAC_init(ctx, k.empty() ? &empty : reinterpret_cast<const unsigned char*>(k.data()), k.size(), params)) {
        readStream(stream, [&](const std::uint8_t* b, std::size_t n) { EVP_MAC_update(ctx, b, n); });
        unsigned char out[EVP_MAX_MD_SIZE];
        std::size_t len = 0;
        if (EVP_MAC_final(ctx, out, &len, sizeof out)) result = lowerHex(out, len);
    }
    // An empty result means failure, as a finished HMAC is never empty; the error queue is cleared
    // so later OpenSSL calls don't see old entries. The two free calls below accept null.
    if (result.empty()) ERR_clear_error();
    EVP_MAC_CTX_free(ctx);
    EVP_MAC_free(mac);
    stream.close();
    return result;
}

}  // namespace

// The instance is never deleted, so it stays usable while other static objects are destroyed at
// exit.
HashTool& HashTool::sharedHashTool() {
    static HashTool* instance = new HashTool;
    return *instance;
}

HashTool::HashTool() : hashObject_(EVP_MD_CTX_new()) {}

// Starts a new digest and discards one in progress. The lock covers a single call, not the whole
// sequence.
void HashTool::md5Init() {
    std::lock_guard lock(mutex_);
    EVP_DigestInit_ex(hashObject_, EVP_md5(), nullptr);
}

void HashTool::md5UpdateWithBufferLength(const std::uint8_t* bytes, std::uint64_t length) {
    std::lock_guard lock(mutex_);
    if (length) EVP_DigestUpdate(hashObject_, bytes, static_cast<std::uint32_t>(length));
}

// Ends the digest; md5Init has to run again before more data is added.
std::string HashTool::md5Final() {
    std::lock_guard lock(mutex_);
    std::uint8_t out[16];
    unsigned len = 0;
    EVP_DigestFinal_ex(hashObject_, out, &len);
    return sekvo::Base64::encode(out, len);
}

std::string HashTool::md5WithInputStream(sekvo::InputStream& stream) { return streamDigest(stream, EVP_md5()); }
std::string HashTool::sha1WithInputStream(sekvo::InputStream& stream) { return streamDigest(stream, EVP_sha1()); }
std::string HashTool::sha256WithInputStream(sekvo::InputStream& stream) { return streamDigest(stream, EVP_sha256()); }

std::string HashTool::md532BitLowerFromIndexToIndex(const std::string& text, std::uint64_t fromIndex,
                                                    std::uint64_t toIndex) {
    std::uint8_t out[16];
    unsigned len = 0;
    // Hashes up to the first NUL, so "ab" followed by a NUL and more text gives the MD5 of "ab".
    EVP_Digest(text.c_str(), std::strlen(text.c_str()), out, &len, EVP_md5(), nullptr);
    std::string hex = lowerHex(out, len);
    // The hex text has 32 characters, so a start of 32 or more gives an empty string; substr would
    // throw for a start past the end.
    if (fromIndex >= hex.size()) return {};
    return hex.substr(fromIndex, toIndex);
}

std::string HashTool::hmacMd5WithInputStreamWiehKey(sekvo::InputStream& stream, const std::string& key) {
    return streamHmac(stream, key, "MD5");
}
std::string HashTool::hmacSha1WithInputStreamWiehKey(sekvo::InputStream& stream, const std::string& key) {
    return streamHmac(stream, key, "SHA1");
}
std::string HashTool::hmacSha256WithInputStreamWiehKey(sekvo::InputStream& stream, const std::string& key) {
    return streamHmac(stream, key, "SHA256");
}

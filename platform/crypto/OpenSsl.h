#pragma once
// Internal to platform/crypto: owners for OpenSSL objects and the library's
// error text. Not for use outside this folder.
#include <memory>
#include <string>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/crypto/CryptoResult.h"

namespace platform::ossl {

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* p) const noexcept {
        Free(p);
    }
};

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX_free>>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX_free>>;
using MacCtx = std::unique_ptr<EVP_MAC_CTX, Deleter<EVP_MAC_CTX_free>>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX_free>>;
using Pkey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Bignum = std::unique_ptr<BIGNUM, Deleter<BN_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509_free>>;

// The oldest queued OpenSSL error as text (and the queue emptied), or
// `fallback` when the library queued none.
inline std::string lastError(const std::string& fallback) {
    unsigned long code = ERR_get_error();
    std::string text = fallback;
    if (code) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += " (";
        text += buffer;
        text += ")";
    }
    ERR_clear_error();
    return text;
}

// An i2d_* writer run twice: once for the length, once to fill.
template <class Writer>
Bytes encodeDer(Writer write) {
    int length = write(nullptr);
    if (length <= 0) {
        ERR_clear_error();
        return {};
    }
    Bytes out(static_cast<std::size_t>(length));
    unsigned char* p = out.data();
    write(&p);
    return out;
}

// Big-endian bytes of an unsigned number; empty for none.
inline Bytes bignumBytes(const BIGNUM* bn) {
    if (!bn) return {};
    Bytes out(static_cast<std::size_t>(BN_num_bytes(bn)));
    BN_bn2bin(bn, out.data());
    return out;
}

inline Error failure(CryptoErrorCode code, const std::string& what) { return cryptoError(code, lastError(what)); }

// For failures that only running out of memory (or entropy) can cause.
[[noreturn]] inline void fatal(const char* what) { throw Exception("CryptoError", lastError(what)); }

}  // namespace platform::ossl

#pragma once
// RSA keys: made, imported and exported, and the operations on them.
#include <memory>
#include <string>
#include <string_view>

#include <openssl/types.h>

#include "platform/crypto/CryptoResult.h"
#include "platform/crypto/Digest.h"

namespace platform {

enum class RsaPadding {
    None,   // raw: the input is exactly one block, numerically below the modulus
    PKCS1,  // PKCS#1 v1.5: type 2 for encryption, type 1 for private encryption
};

enum class RsaPublicKeyFormat {
    PKCS1,                 // SEQUENCE { modulus, publicExponent }; PEM "RSA PUBLIC KEY"
    SubjectPublicKeyInfo,  // X.509 SubjectPublicKeyInfo; PEM "PUBLIC KEY"
};

enum class RsaPrivateKeyFormat {
    PKCS1,  // RSAPrivateKey; PEM "RSA PRIVATE KEY"
    PKCS8,  // PrivateKeyInfo, unencrypted; PEM "PRIVATE KEY"
};

// A public key, or a private key with its public half. Copies share the key;
// every operation may run on any thread.
class RsaKey {
public:
    // 512 to 16384 bits; the exponent must be odd and at least 3.
    static CryptoResult<RsaKey> generate(int bits, unsigned long publicExponent = 65537);
    // Big-endian unsigned numbers; leading zero bytes are allowed.
    static CryptoResult<RsaKey> fromModulusExponent(ByteView modulus, ByteView exponent);
    // Hex in either case; an odd number of digits reads as with a leading "0".
    static CryptoResult<RsaKey> fromModulusExponentHex(std::string_view modulusHex, std::string_view exponentHex);
    // PKCS#1 or SubjectPublicKeyInfo DER, the whole input one key.
    static CryptoResult<RsaKey> publicKeyFromDer(ByteView der);
    // The first "PUBLIC KEY" or "RSA PUBLIC KEY" block.
    static CryptoResult<RsaKey> publicKeyFromPem(std::string_view pem);
    // PKCS#1 or unencrypted PKCS#8 DER.
    static CryptoResult<RsaKey> privateKeyFromDer(ByteView der);
    // The first "RSA PRIVATE KEY" or "PRIVATE KEY" block; encrypted keys are refused.
    static CryptoResult<RsaKey> privateKeyFromPem(std::string_view pem);
    // Shares an OpenSSL key (its reference count goes up), for components that
    // work on OpenSSL directly.
    static CryptoResult<RsaKey> fromNative(EVP_PKEY* key);

    bool isPrivate() const { return private_; }
    int bits() const;
    // The modulus length in bytes: the size of every cipher block and signature.
    std::size_t blockSize() const;
    Bytes modulus() const;
    Bytes publicExponent() const;
    // The public half alone.
    RsaKey publicKey() const;

    Bytes publicKeyDer(RsaPublicKeyFormat format) const;
    std::string publicKeyPem(RsaPublicKeyFormat format) const;
    // Errors for a key without its private half.
    CryptoResult<Bytes> privateKeyDer(RsaPrivateKeyFormat format) const;
    CryptoResult<std::string> privateKeyPem(RsaPrivateKeyFormat format) const;

    // With the public key; PKCS1 takes at most blockSize() - 11 bytes, None exactly blockSize().
    CryptoResult<Bytes> encrypt(RsaPadding padding, ByteView plain) const;
    // With the private key.
    CryptoResult<Bytes> decrypt(RsaPadding padding, ByteView cipher) const;
    // The private-key direction of the same forms: PKCS1 makes a type-1 block
    // over the input as it stands (no digest), None a raw block.
    CryptoResult<Bytes> privateEncrypt(RsaPadding padding, ByteView plain) const;
    CryptoResult<Bytes> publicDecrypt(RsaPadding padding, ByteView cipher) const;

    // PKCS#1 v1.5 signatures over the digest of `data`.
    CryptoResult<Bytes> sign(DigestAlgorithm digest, ByteView data) const;
    bool verify(DigestAlgorithm digest, ByteView data, ByteView signature) const;

    // The OpenSSL key, still owned by this object.
    EVP_PKEY* native() const { return key_.get(); }

private:
    RsaKey(std::shared_ptr<EVP_PKEY> key, bool isPrivate) : key_(std::move(key)), private_(isPrivate) {}
    static CryptoResult<RsaKey> adopt(EVP_PKEY* key, const char* what);

    std::shared_ptr<EVP_PKEY> key_;
    bool private_ = false;
};

}  // namespace platform

#include "platform/crypto/RsaKey.h"

#include <openssl/core_names.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "platform/crypto/Hex.h"
#include "platform/crypto/OpenSsl.h"
#include "platform/crypto/Pem.h"

namespace platform {
namespace {

using ossl::bignumBytes;
using ossl::encodeDer;
using ossl::failure;

ossl::Bignum bignumParam(EVP_PKEY* key, const char* name) {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    ERR_clear_error();
    return ossl::Bignum(bn);
}

CryptoResult<Bytes> hexNumber(std::string_view hex, const char* what) {
    std::string digits(hex.size() % 2 ? "0" : "");
    digits.append(hex);
    auto bytes = Hex::decode(digits);
    if (!bytes) return cryptoError(CryptoErrorCode::BadEncoding, std::string(what) + ": " + bytes.error().message);
    return bytes;
}

bool isZero(ByteView number) {
    for (auto b : number)
        if (b) return false;
    return true;
}

const char* paddingName(RsaPadding padding) { return padding == RsaPadding::PKCS1 ? "PKCS#1" : "raw"; }

int paddingMode(RsaPadding padding) { return padding == RsaPadding::PKCS1 ? RSA_PKCS1_PADDING : RSA_NO_PADDING; }

}  // namespace

CryptoResult<RsaKey> RsaKey::adopt(EVP_PKEY* key, const char* what) {
    ossl::Pkey owned(key);
    if (!key) return failure(CryptoErrorCode::BadKey, what);
    if (!EVP_PKEY_is_a(key, "RSA")) return cryptoError(CryptoErrorCode::BadKey, std::string(what) + ": not an RSA key");
    const bool isPrivate = static_cast<bool>(bignumParam(key, OSSL_PKEY_PARAM_RSA_D));
    return RsaKey(std::shared_ptr<EVP_PKEY>(owned.release(), EVP_PKEY_free), isPrivate);
}

CryptoResult<RsaKey> RsaKey::fromNative(EVP_PKEY* key) {
    if (!key || EVP_PKEY_up_ref(key) != 1) return cryptoError(CryptoErrorCode::BadKey, "no key");
    return adopt(key, "OpenSSL key");
}

CryptoResult<RsaKey> RsaKey::generate(int bits, unsigned long publicExponent) {
    if (bits < 512 || bits > 16384)
        return cryptoError(CryptoErrorCode::BadArgument, "RSA keys are 512 to 16384 bits, not " + std::to_string(bits));
    if (publicExponent < 3 || publicExponent % 2 == 0)
        return cryptoError(CryptoErrorCode::BadArgument, "the RSA public exponent must be odd and at least 3");
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    ossl::Bignum e(BN_new());
    EVP_PKEY* key = nullptr;
    if (!ctx || !e || BN_set_word(e.get(), publicExponent) != 1 || EVP_PKEY_keygen_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1 ||
        EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx.get(), e.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &key) != 1)
        return failure(CryptoErrorCode::OperationFailed, "RSA key generation failed");
    return adopt(key, "generated key");
}

CryptoResult<RsaKey> RsaKey::fromModulusExponent(ByteView modulus, ByteView exponent) {
    if (isZero(modulus) || isZero(exponent))
        return cryptoError(CryptoErrorCode::BadKey, "RSA modulus and exponent must not be zero");
    ossl::Bignum n(BN_bin2bn(modulus.data(), static_cast<int>(modulus.size()), nullptr));
    ossl::Bignum e(BN_bin2bn(exponent.data(), static_cast<int>(exponent.size()), nullptr));
    std::unique_ptr<OSSL_PARAM_BLD, ossl::Deleter<OSSL_PARAM_BLD_free>> builder(OSSL_PARAM_BLD_new());
    if (!n || !e || !builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        return failure(CryptoErrorCode::OperationFailed, "RSA key parameters");
    std::unique_ptr<OSSL_PARAM, ossl::Deleter<OSSL_PARAM_free>> params(OSSL_PARAM_BLD_to_param(builder.get()));
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return failure(CryptoErrorCode::BadKey, "RSA key from modulus and exponent");
    return adopt(key, "RSA key from modulus and exponent");
}

CryptoResult<RsaKey> RsaKey::fromModulusExponentHex(std::string_view modulusHex, std::string_view exponentHex) {
    auto n = hexNumber(modulusHex, "RSA modulus");
    if (!n) return n.error();
    auto e = hexNumber(exponentHex, "RSA exponent");
    if (!e) return e.error();
    return fromModulusExponent(*n, *e);
}

CryptoResult<RsaKey> RsaKey::publicKeyFromDer(ByteView der) {
    const long length = static_cast<long>(der.size());
    // SubjectPublicKeyInfo first: its outer SEQUENCE cannot read as PKCS#1.
    const unsigned char* p = der.data();
    if (EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, length)) {
        if (p != der.data() + der.size()) {
            EVP_PKEY_free(key);
            return cryptoError(CryptoErrorCode::BadEncoding, "bytes after the end of the DER public key");
        }
        return adopt(key, "SubjectPublicKeyInfo");
    }
    ERR_clear_error();
    p = der.data();
    if (EVP_PKEY* key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, length)) {
        if (p != der.data() + der.size()) {
            EVP_PKEY_free(key);
            return cryptoError(CryptoErrorCode::BadEncoding, "bytes after the end of the DER public key");
        }
        return adopt(key, "PKCS#1 public key");
    }
    return failure(CryptoErrorCode::BadEncoding, "not a DER RSA public key");
}

CryptoResult<RsaKey> RsaKey::publicKeyFromPem(std::string_view pem) {
    auto block = Pem::find(pem, {"PUBLIC KEY", "RSA PUBLIC KEY"});
    if (!block) return block.error();
    return publicKeyFromDer(block->der);
}

CryptoResult<RsaKey> RsaKey::privateKeyFromDer(ByteView der) {
    const unsigned char* p = der.data();
    EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der.size()));
    if (!key) return failure(CryptoErrorCode::BadEncoding, "not a DER RSA private key");
    if (p != der.data() + der.size()) {
        EVP_PKEY_free(key);
        return cryptoError(CryptoErrorCode::BadEncoding, "bytes after the end of the DER private key");
    }
    auto result = adopt(key, "private key");
    if (result && !result->isPrivate()) return cryptoError(CryptoErrorCode::BadKey, "the key has no private half");
    return result;
}

CryptoResult<RsaKey> RsaKey::privateKeyFromPem(std::string_view pem) {
    if (pem.find("-----BEGIN ENCRYPTED PRIVATE KEY-----") != std::string_view::npos)
        return cryptoError(CryptoErrorCode::BadEncoding, "encrypted private keys are not supported");
    auto block = Pem::find(pem, {"RSA PRIVATE KEY", "PRIVATE KEY"});
    if (!block) return block.error();
    return privateKeyFromDer(block->der);
}

int RsaKey::bits() const { return EVP_PKEY_get_bits(key_.get()); }

std::size_t RsaKey::blockSize() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key_.get())); }

Bytes RsaKey::modulus() const { return bignumBytes(bignumParam(key_.get(), OSSL_PKEY_PARAM_RSA_N).get()); }

Bytes RsaKey::publicExponent() const { return bignumBytes(bignumParam(key_.get(), OSSL_PKEY_PARAM_RSA_E).get()); }

RsaKey RsaKey::publicKey() const {
    if (!private_) return *this;
    auto key = fromModulusExponent(modulus(), publicExponent());
    return std::move(key).value();  // parameters of a valid key always make one
}

Bytes RsaKey::publicKeyDer(RsaPublicKeyFormat format) const {
    EVP_PKEY* key = key_.get();
    if (format == RsaPublicKeyFormat::PKCS1) return encodeDer([&](unsigned char** p) { return i2d_PublicKey(key, p); });
    return encodeDer([&](unsigned char** p) { return i2d_PUBKEY(key, p); });
}

std::string RsaKey::publicKeyPem(RsaPublicKeyFormat format) const {
    return Pem::encode(format == RsaPublicKeyFormat::PKCS1 ? "RSA PUBLIC KEY" : "PUBLIC KEY", publicKeyDer(format));
}

CryptoResult<Bytes> RsaKey::privateKeyDer(RsaPrivateKeyFormat format) const {
    if (!private_) return cryptoError(CryptoErrorCode::BadKey, "the key has no private half");
    EVP_PKEY* key = key_.get();
    Bytes der;
    if (format == RsaPrivateKeyFormat::PKCS1) {
        der = encodeDer([&](unsigned char** p) { return i2d_PrivateKey(key, p); });
    } else {
        std::unique_ptr<PKCS8_PRIV_KEY_INFO, ossl::Deleter<PKCS8_PRIV_KEY_INFO_free>> info(EVP_PKEY2PKCS8(key));
        if (info) der = encodeDer([&](unsigned char** p) { return i2d_PKCS8_PRIV_KEY_INFO(info.get(), p); });
    }
    if (der.empty()) return failure(CryptoErrorCode::OperationFailed, "private key export failed");
    return der;
}

CryptoResult<std::string> RsaKey::privateKeyPem(RsaPrivateKeyFormat format) const {
    auto der = privateKeyDer(format);
    if (!der) return der.error();
    return Pem::encode(format == RsaPrivateKeyFormat::PKCS1 ? "RSA PRIVATE KEY" : "PRIVATE KEY", *der);
}

namespace {

enum class Direction { Encrypt, Decrypt, PrivateEncrypt, PublicDecrypt };

CryptoResult<Bytes> transform(EVP_PKEY* key, bool hasPrivate, Direction direction, RsaPadding padding,
                              ByteView input) {
    const std::size_t k = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    const bool needsPrivate = direction == Direction::Decrypt || direction == Direction::PrivateEncrypt;
    if (needsPrivate && !hasPrivate) return cryptoError(CryptoErrorCode::BadKey, "the key has no private half");
    const bool producesBlock = direction == Direction::Encrypt || direction == Direction::PrivateEncrypt;
    if (producesBlock) {
        if (padding == RsaPadding::PKCS1 && input.size() + 11 > k)
            return cryptoError(CryptoErrorCode::BadInputLength, "PKCS#1 RSA takes at most " +
                                                                    std::to_string(k < 11 ? 0 : k - 11) +
                                                                    " bytes, not " + std::to_string(input.size()));
    }
    if ((!producesBlock || padding == RsaPadding::None) && input.size() != k)
        return cryptoError(CryptoErrorCode::BadInputLength, std::string(paddingName(padding)) + " RSA takes blocks of " +
                                                                std::to_string(k) + " bytes, not " +
                                                                std::to_string(input.size()));

    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    int ready = 0;
    if (ctx) {
        switch (direction) {
            case Direction::Encrypt: ready = EVP_PKEY_encrypt_init(ctx.get()); break;
            case Direction::Decrypt: ready = EVP_PKEY_decrypt_init(ctx.get()); break;
            case Direction::PrivateEncrypt: ready = EVP_PKEY_sign_init(ctx.get()); break;
            case Direction::PublicDecrypt: ready = EVP_PKEY_verify_recover_init(ctx.get()); break;
        }
    }
    if (ready != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), paddingMode(padding)) != 1)
        return failure(CryptoErrorCode::OperationFailed, "RSA set-up failed");

    Bytes out(k);
    std::size_t length = out.size();
    int rc = 0;
    switch (direction) {
        case Direction::Encrypt:
            rc = EVP_PKEY_encrypt(ctx.get(), out.data(), &length, input.data(), input.size());
            break;
        case Direction::Decrypt:
            rc = EVP_PKEY_decrypt(ctx.get(), out.data(), &length, input.data(), input.size());
            break;
        case Direction::PrivateEncrypt:
            rc = EVP_PKEY_sign(ctx.get(), out.data(), &length, input.data(), input.size());
            break;
        case Direction::PublicDecrypt:
            rc = EVP_PKEY_verify_recover(ctx.get(), out.data(), &length, input.data(), input.size());
            break;
    }
    if (rc != 1) {
        // A raw block at or above the modulus, or padding that does not check out.
        const bool opening = direction == Direction::Decrypt || direction == Direction::PublicDecrypt;
        return failure(opening && padding == RsaPadding::PKCS1 ? CryptoErrorCode::BadPadding
                                                               : CryptoErrorCode::BadInputLength,
                       std::string(paddingName(padding)) + " RSA failed");
    }
    out.resize(length);
    return out;
}

}  // namespace

CryptoResult<Bytes> RsaKey::encrypt(RsaPadding padding, ByteView plain) const {
    return transform(key_.get(), private_, Direction::Encrypt, padding, plain);
}

CryptoResult<Bytes> RsaKey::decrypt(RsaPadding padding, ByteView cipher) const {
    return transform(key_.get(), private_, Direction::Decrypt, padding, cipher);
}

CryptoResult<Bytes> RsaKey::privateEncrypt(RsaPadding padding, ByteView plain) const {
    return transform(key_.get(), private_, Direction::PrivateEncrypt, padding, plain);
}

CryptoResult<Bytes> RsaKey::publicDecrypt(RsaPadding padding, ByteView cipher) const {
    return transform(key_.get(), private_, Direction::PublicDecrypt, padding, cipher);
}

CryptoResult<Bytes> RsaKey::sign(DigestAlgorithm digest, ByteView data) const {
    if (!private_) return cryptoError(CryptoErrorCode::BadKey, "signing needs the private key");
    ossl::MdCtx ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    std::size_t length = 0;
    if (!ctx || EVP_DigestSignInit_ex(ctx.get(), &pctx, Digest::name(digest), nullptr, nullptr, key_.get(), nullptr) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, data.data(), data.size()) != 1)
        return failure(CryptoErrorCode::OperationFailed, "RSA signing set-up failed");
    Bytes out(length);
    if (EVP_DigestSign(ctx.get(), out.data(), &length, data.data(), data.size()) != 1)
        return failure(CryptoErrorCode::OperationFailed, "RSA signing failed");
    out.resize(length);
    return out;
}

bool RsaKey::verify(DigestAlgorithm digest, ByteView data, ByteView signature) const {
    ossl::MdCtx ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    bool ok = ctx &&
              EVP_DigestVerifyInit_ex(ctx.get(), &pctx, Digest::name(digest), nullptr, nullptr, key_.get(), nullptr) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size()) == 1;
    ERR_clear_error();
    return ok;
}

}  // namespace platform

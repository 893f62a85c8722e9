#pragma once
// The byte-string layer beneath OpensslUtil: each function is one piece of
// work over OpenSSL libcrypto, taking and giving raw bytes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

typedef struct evp_cipher_st EVP_CIPHER;

namespace sekvo {

// A key text split at its first "$" and the cipher its two lengths choose.
struct SymmetricKey {
    const EVP_CIPHER* cipher = nullptr;
    platform::Bytes iv;
    platform::Bytes key;
    std::size_t blockSize = 0;
};

class OpensslWapper {
public:
    // Error texts handed back in place of a result.
    static constexpr std::string_view kEncodeRSAError = "encode_RSA error";
    static constexpr std::string_view kDecodeRSAError = "decode_RSA error";
    static constexpr std::string_view kDecodeRSAKeyError = "decode_RSA_key error";

    // DER of PKCS#1 RSAPublicKey and RSAPrivateKey; false when the library failed.
    static bool generateRSAKeyPair(int bits, platform::Bytes& publicKey, platform::Bytes& privateKey);
    // `spki`: DER of a SubjectPublicKeyInfo. Ciphertext or kEncodeRSAError.
    static platform::Bytes encryptRSA(const platform::Bytes& spki, const platform::Bytes& data);
    // `privateKey`: DER of a PKCS#1 RSAPrivateKey. Plain text, kDecodeRSAKeyError or kDecodeRSAError.
    static platform::Bytes decryptRSA(const platform::Bytes& privateKey, const platform::Bytes& data);
    static bool isRSAError(const platform::Bytes& result);

    // Empty for a hash name outside md5, sha1, sha224, sha256, sha384, sha512.
    static platform::Bytes digest(const platform::Bytes& data, std::string_view hashName);
    // 1 signed, 0 not signed, -1 hash name not accepted (only md5, sha1, sha256).
    static int signRSA(const platform::Bytes& privateKey, const platform::Bytes& data, platform::Bytes& signature,
                       std::string_view hashName);
    // MD5 signature check with a PKCS#1 public key.
    static bool verifyRSA(const platform::Bytes& publicKey, const platform::Bytes& data, const platform::Bytes& signature);

    static std::optional<SymmetricKey> parseKeyText(const platform::Bytes& keyText);
    static platform::Bytes symmetricCrypt(const platform::Bytes& keyText, bool encrypt, const platform::Bytes& data);
    static bool symmetricEncrypt(const platform::Bytes& keyText, const platform::Bytes& data, platform::Bytes& out);
    static bool symmetricDecrypt(const platform::Bytes& keyText, const platform::Bytes& data, platform::Bytes& out);

    // The one chunked cipher of the process. A start with a refused key text
    // leaves it idle; pieces and ends on an idle cipher never reach the library
    // and give nothing (and `ok` false).
    static void streamInit(const platform::Bytes& keyText, bool encrypt);
    static bool streamIsRunning();
    static platform::Bytes streamUpdate(const std::uint8_t* data, std::size_t length, bool encrypt, bool* ok = nullptr);
    // `ok` tells a finished run (padding checked) from a failed one, since a
    // decryption of whole blocks legitimately ends with no bytes.
    static platform::Bytes streamFinal(bool encrypt, bool* ok = nullptr);

    // 0 done, -1 hash name not in the list. `mac` holds at least 64 bytes.
    static int hmac(std::string_view hashName, const std::uint8_t* key, std::size_t keyLength,
                    const std::uint8_t* input, std::size_t inputLength, std::uint8_t* mac, unsigned* macLength);
    // For the keychain-held pair: PKCS#1 public key encryption of one block
    // (empty on failure), the PKCS#1 public key of a DER certificate (empty when
    // not a certificate), and a check of a certificate anchored on itself.
    static platform::Bytes encryptRSAWithPublicKey(const platform::Bytes& pkcs1Public, const platform::Bytes& data);
    static platform::Bytes certificatePublicKey(const platform::Bytes& der);
    static bool validateSelfAnchored(const platform::Bytes& der);

    static std::string hexUpper(const platform::Bytes& bytes);
    // notAfter as GeneralizedTime text ("YYYYMMDDHHMMSSZ"); empty when not a certificate.
    static std::string certNotAfter(const platform::Bytes& der);
};

}  // namespace sekvo

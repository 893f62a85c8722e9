#pragma once
// The component's crypto toolbox: converts texts and byte buffers and hands the
// work to the byte-string layer (OpensslWapper). Key texts are the bare Base64
// of a DER encoding; text arguments count up to their first NUL.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class OpensslUtil {
public:
    static OpensslUtil& sharedOpensslUtil();

    // Calls `block` once, before returning, with (public key text, private key
    // text): Base64 of PKCS#1 RSAPublicKey and RSAPrivateKey. Both are empty
    // when the library could not make a key.
    void generateKeyPairRSABlock(int bits, const std::function<void(const std::string&, const std::string&)>& block);

    // `publicKey`: Base64 of an X.509 SubjectPublicKeyInfo. The k-byte
    // ciphertext, or the bytes of "encode_RSA error".
    platform::Bytes encryptionByRSADataLength(const std::string& publicKey, const std::uint8_t* data, std::uint64_t length);
    // `privateKey`: Base64 of a PKCS#1 RSAPrivateKey. Plain text, or the bytes
    // of "decode_RSA_key error" / "decode_RSA error".
    platform::Bytes decryptionByRSADataLength(const std::string& privateKey, const std::uint8_t* data, std::uint64_t length);

    // Base64 of the RSASSA-PKCS1-v1_5 signature; nothing on failure (hash names
    // md5, sha1, sha256, any case).
    std::optional<std::string> signDataHashAlg(const std::string& privateKey, const std::string& data,
                                               const std::string& hashAlg);
    // The bytes of the signature's Base64 text.
    std::optional<platform::Bytes> signDataDataLengthHashAlg(const std::string& privateKey, const std::uint8_t* data,
                                                             std::int32_t length, const std::string& hashAlg);
    // MD5 signature check; `signature` holds the signature's Base64 text.
    bool verifyDataLengthSignDataLength(const std::string& publicKey, const std::uint8_t* data, std::int32_t length,
                                        const std::uint8_t* signature, std::int32_t signatureLength);

    // Whole-buffer cipher chosen by the key text; empty on failure.
    platform::Bytes AESOperationEncryptFlagDataLength(const std::string& keyText, bool encrypt, const std::uint8_t* data,
                                                      std::uint64_t length);
    // The same over the bytes before the first NUL of `data` (`length` is not consulted).
    platform::Bytes AESOperationByCharDataEncryptFlagDataLength(const std::string& keyText, bool encrypt, const char* data,
                                                                std::uint64_t length);

    // The one chunked cipher of the process: start, pieces, end, same flag throughout.
    void symmetricOperationInitEncryptFlag(const std::string& keyText, bool encrypt);
    bool symmetricOperationIsRunning() const;
    platform::Bytes symmetricOperationUpdateLengthEncryptFlag(const std::uint8_t* data, std::uint64_t length, bool encrypt,
                                                              bool* ok = nullptr);
    platform::Bytes symmetricOperationFinishe(bool encrypt, bool* ok = nullptr);

    // HMAC as upper-case hexadecimal pairs of its Base64 text joined by blanks;
    // empty for an unknown hash name. The two counts are not consulted.
    std::string hmacEncodeKeyKey_lengthInputInput_length(const std::string& hashName, const std::string& key,
                                                         std::int32_t keyLength, const std::string& input,
                                                         std::int32_t inputLength);

    // The certificate's notAfter instant; nothing when the bytes are not a certificate.
    std::optional<std::chrono::system_clock::time_point> checkCertExpire(const platform::Bytes& der);

private:
    OpensslUtil() = default;
};

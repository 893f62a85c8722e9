#pragma once
// The plug-in's protection of what it sends: request signatures, the pay
// password's PIN block and transfer key, RSA under the server's key, and the
// import of a server key given as hex text (kept in the keychain under the
// tag "PPPPP", which the wallet uses too). Nothing raises: failures give
// nothing or empty texts. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/RsaKey.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

class KarvonEncrypt {
public:
    static constexpr const char* kPeerKeyTag = "PPPPP";

    // Base64 HMAC-SHA1 (setting "quorin.signing_key") of the message from the
    // first "<HEAD>" through the first "</BODY>", tabs, line feeds and blanks
    // removed.
    std::string BuildSignature(std::string_view message) const;
    // {"paypwd": PIN block text, "paykey": key block text}.
    platform::Value encryptTwoPwdPublicKey(std::string_view password, std::string_view publicKeyHex) const;
    // {"BANKINFO": upper-case hex of the PKCS#1 encryption of the text}.
    platform::Value encryptBankInfoQUICKPK(std::string_view text, std::string_view publicKeyHex) const;
    // PKCS#1 v1.5, chunk by chunk of at most blockSize - 11 bytes; nothing on
    // the first failing chunk, with `error` (domain "errorDomain") when given.
    std::optional<platform::Bytes> encryptUsingKeyError(std::string_view text, const std::optional<platform::RsaKey>& key,
                                                        platform::Error* error = nullptr) const;
    // Raw RSA of one block of exactly the key's size.
    std::optional<platform::Bytes> encryptDataNoPaddingUsingKey(const platform::Bytes& data,
                                                                const std::optional<platform::RsaKey>& key) const;
    // Triple DES, CBC with a zero vector, no padding: whole blocks, at most 64 bytes.
    std::optional<platform::Bytes> des3EncryptDataKey(const platform::Bytes& data, const platform::Bytes& key) const;

    // Imports the key (replacing the item of the tag) and gives it back.
    std::optional<platform::RsaKey> addPeerPublicKeyS(std::string_view publicKeyHex) const;
    std::optional<platform::RsaKey> addPeerPublicKey(const platform::Bytes& der) const;
    std::optional<platform::RsaKey> getKeyRefWithPersistentKeyRef(const platform::Bytes& reference) const;
    // Two characters a byte; a pair that is not hex reads as 0.
    static platform::Bytes hexToBytes(std::string_view hex);
};

#pragma once
// Digests, a second Base64 codec and AES with a key text over byte blocks.
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

struct NSDataAdditions {
    using Bytes = platform::Bytes;

    static std::string md5Hash(const Bytes& data);
    static std::string sha1Hash(const Bytes& data);
    // Empty text gives empty data; nothing when the text is invalid (a final
    // group of one character included).
    static std::optional<Bytes> dataWithBase64EncodedString(const std::string& text);
    static std::string base64Encoding(const Bytes& data);
    // AES-256-CBC with a zero IV / AES-128-ECB, both PKCS #7; the key text's
    // bytes are cut or zero-filled to the key size. Nothing on any cipher error.
    static std::optional<Bytes> AES256EncryptWithKey(const Bytes& data, const std::string& key);
    static std::optional<Bytes> AES256DecryptWithKey(const Bytes& data, const std::string& key);
    static std::optional<Bytes> AES128EncryptWithKey(const Bytes& data, const std::string& key);
    static std::optional<Bytes> AES128DecryptWithKey(const Bytes& data, const std::string& key);
};

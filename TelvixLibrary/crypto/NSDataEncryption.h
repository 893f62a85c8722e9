#pragma once
// AES-128 on bytes in CBC mode with PKCS#7 padding, key and vector given as
// texts: the UTF-8 bytes of each, at most 16, at the start of a zeroed block.
#include <optional>
#include <string_view>

#include "platform/foundation/Bytes.h"

class NSDataEncryption {
public:
    static std::optional<platform::Bytes> AES128EncryptWithKeyGIv(const platform::Bytes& data, std::string_view key,
                                                                  std::string_view iv);
    static std::optional<platform::Bytes> AES128DecryptWithKeyGIv(const platform::Bytes& data, std::string_view key,
                                                                  std::string_view iv);

    // A text's UTF-8 bytes, cut to 16, at the start of a 16-byte zero block.
    static platform::Bytes block(std::string_view text);
    // The one cipher of the module's AES units; an empty vector is all zeros.
    static std::optional<platform::Bytes> aes128(bool encrypt, bool cbc, const platform::Bytes& data,
                                                 std::string_view key, std::string_view iv);
};

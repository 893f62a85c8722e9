#pragma once
// AES-128-CBC on bytes with an all-zero vector, PKCS#7 padding, a text key.
#include <optional>
#include <string_view>

#include "platform/foundation/Bytes.h"

class NSDataASE128 {
public:
    static std::optional<platform::Bytes> AES128EncryptWithKey(const platform::Bytes& data, std::string_view key);
    static std::optional<platform::Bytes> AES128DecryptWithKey(const platform::Bytes& data, std::string_view key);
};

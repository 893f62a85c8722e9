#pragma once
// AES-128-ECB with PKCS#7 and a caller's key: text in, Base64 out; and
// hexadecimal cipher text in, text out. The two forms do not mix.
#include <optional>
#include <string>
#include <string_view>

class AES128Util {
public:
    static std::optional<std::string> AES128EncryptKey(std::string_view plain, std::string_view key);
    static std::optional<std::string> AES128DecryptKey(std::string_view hex, std::string_view key);
};

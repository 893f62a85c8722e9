#pragma once
// Base64 of the standard alphabet with "=" padding and no line breaks. The
// decoder skips white space and padding and drops bits that do not complete a
// byte.
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class FXBase64Util {
public:
    // Nothing for empty data.
    static std::optional<std::string> encodeBase64WithData(const platform::Bytes& data);
    static std::optional<std::string> encodeBase64WithString(const std::string& text);
    static std::optional<platform::Bytes> decodeBase64WithString(const std::string& text);

    // The shared alphabet: the 6-bit value of a character, or -1.
    static int alphabetValue(unsigned char c);
    static std::string encode(const platform::Bytes& data);
};

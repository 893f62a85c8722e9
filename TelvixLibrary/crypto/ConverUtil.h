#pragma once
// Hexadecimal text to bytes and back, and Base64 with a blank after every
// 60 characters.
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

class ConverUtil {
public:
    static std::string base64Encoding(const platform::Bytes& data);
    // Lower- or upper-case digits of the bytes up to the first zero byte.
    static std::string parseByte2HexString(const platform::Bytes& data);
    static std::string parseByteArray2HexString(const platform::Bytes& data);
    // Two characters a byte; a character that is no digit or "A"-"F" counts as a
    // lower-case letter (its code minus 87). An odd last character is dropped.
    static platform::Bytes parseHexToByteArray(std::string_view hex);
};

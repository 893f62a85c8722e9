#pragma once
// Hexadecimal text, two digits a byte.
#include <string>
#include <string_view>

#include "platform/crypto/CryptoResult.h"

namespace platform {

class Hex {
public:
    enum class Case { Lower, Upper };

    static std::string encode(ByteView data, Case letters = Case::Lower);

    // Digits and letters a-f in either case; an odd number of digits or any
    // other character (white space included) is an error.
    static CryptoResult<Bytes> decode(std::string_view text);
    // 0-15 for a digit or a letter a-f in either case, -1 for anything else.
    static int digitValue(char c);
};

}  // namespace platform

#pragma once
// Base64 with the standard alphabet and "=" completion.
#include <string>
#include <string_view>

#include "platform/crypto/CryptoResult.h"

namespace platform {

class Base64 {
public:
    enum class LineLength { None = 0, Every64 = 64, Every76 = 76 };

    // `lineEnding` goes between lines (none after the last); "\r\n" is what
    // the phone writes when asked for line breaks.
    static std::string encode(ByteView data, LineLength lines = LineLength::None,
                              std::string_view lineEnding = "\r\n");

    // Skips ASCII white space (line breaks included) anywhere; any other
    // character outside the alphabet, a missing "=" completion, or "=" before
    // the end is an error.
    static CryptoResult<Bytes> decode(std::string_view text);
};

}  // namespace platform

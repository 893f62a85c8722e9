#pragma once
// SHA-256 digests of texts, and Base64 of bytes.
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

class NSStringSha256 {
public:
    static std::string base64StringFromData(const platform::Bytes& data);
    // Of the text up to its first NUL character.
    static platform::Bytes sha256Data(std::string_view text);
    static std::string sha256(std::string_view text);
    // Of the whole text.
    static std::string getSha256String(std::string_view text);
};

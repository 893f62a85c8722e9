#pragma once
// The component's Base64: standard alphabet, "=" padding, one line. Decoding
// skips every byte outside the alphabet (line breaks included).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace sekvo {

class Base64 {
public:
    static std::string encode(const std::uint8_t* bytes, std::size_t length);
    static std::string encode(const platform::Bytes& bytes) { return encode(bytes.data(), bytes.size()); }
    static std::string encode(std::string_view bytes) {
        return encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // Empty when the text holds no counted character or a count that is not a multiple of 4.
    static platform::Bytes decode(std::string_view text);
    // Strict form (certificates, decrypted key parts): only alphabet, "=" in the
    // last group and white space; nothing for anything else.
    static std::optional<platform::Bytes> decodeStrict(std::string_view text);
};

}  // namespace sekvo

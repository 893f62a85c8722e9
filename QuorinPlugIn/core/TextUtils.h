#pragma once
// Text checks and the merchant order request's keyed MD5 signature.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ValueForward.h"

class TextUtils {
public:
    // True for nothing, a value that is not a text, and the empty text; a
    // text of blanks is not blank.
    static bool isBlank(const platform::Value& value);
    static bool isBlank(const std::optional<std::string>& text) { return !text || text->empty(); }
    static bool isBlank(const std::string& text) { return text.empty(); }
    // HMAC-MD5 keyed with the key text's bytes, 32 lower-case hex digits.
    static std::string md5Key(std::string_view text, std::string_view key);
    // md5Key(md5Key(text, ""), secretWords).
    static std::string MD5SignDataSecretWords(std::string_view text, std::string_view secretWords);
};

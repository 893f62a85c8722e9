#pragma once
// Percent-escaping of texts as the side servers expect them: every character
// outside the letters, the digits and a set that stays as it is becomes %XX
// (upper-case hexadecimal) of its bytes in a chosen character set.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PercentEscaping {
public:
    // What a URL may carry besides letters and digits.
    static constexpr const char* kUrlAllowed = "-._~!$&'()*+,/:;=?@#[]";
    // The URL set less ":/?#[]@!$()*+,;" (the typographic apostrophe of that
    // set is outside ASCII and always escaped): "&", "=" and "'" stay.
    static constexpr const char* kComponentAllowed = "-._~&='";
    // The speed-test upload keeps the percent sign itself as it is.
    static constexpr const char* kSpeedTestAllowed = "!$&'()*+,-./:;=?@_~%#[]";

    // `utf8` escaped over its bytes in `charset` ("UTF-8", "GB18030", ...);
    // nothing when the text is not UTF-8 or has a character the charset lacks.
    static std::optional<std::string> escape(std::string_view utf8, std::string_view allowed,
                                             const std::string& charset = "UTF-8");

    // Every %XX turned back into its byte and the bytes read in `charset`;
    // a "%" not followed by two hexadecimal digits stays as it is. Nothing
    // when the bytes are not valid in the charset.
    static std::optional<std::string> unescape(std::string_view text, const std::string& charset = "UTF-8");
};

}  // namespace platform

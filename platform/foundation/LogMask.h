#pragma once
// Masking of credentials before they reach the system log. The line formats
// themselves belong to the code that writes them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LogMask {
public:
    using Masker = std::function<std::string(std::string_view)>;

    // The first `keep` characters and "****" ("ab12cdef" gives "ab12****");
    // a token shorter than twice `keep` is all stars. Empty stays empty.
    static std::string maskToken(std::string_view token, std::size_t keep = 4);
    // Passwords and SMS codes: "******" whatever their length. Empty stays empty.
    static std::string maskSecret(std::string_view secret);
    // The first 3 and last 4 digits ("13812345678" gives "138****5678");
    // fewer than 8 digits give "****". Empty stays empty.
    static std::string maskPhone(std::string_view phone);

    // `text` with the values of the named fields masked, wherever they stand
    // as "name":value in JSON or as name=value in a "key=value&..." text.
    // Names match regardless of case; a JSON value that is not a text
    // becomes a masked text; null, objects and arrays are left alone.
    static std::string maskFields(std::string_view text, const std::vector<std::string>& fields,
                                  const Masker& masker = &LogMask::maskSecret);
    // The same with a rule that tells, for each field name found, whether its value is masked.
    using NameRule = std::function<bool(std::string_view name)>;
    static std::string maskFields(std::string_view text, const NameRule& isMasked,
                                  const Masker& masker = &LogMask::maskSecret);
};

}  // namespace platform

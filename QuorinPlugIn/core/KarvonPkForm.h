#pragma once
// Reads modulus and exponent out of the hex of a DER RSA public key
// (SEQUENCE { INTEGER modulus, INTEGER exponent }).
#include <optional>
#include <string>
#include <string_view>

class KarvonPkForm {
public:
    std::string pkMod;  // upper-case hex of the modulus, leading padding dropped
    std::string pkEvl;  // upper-case hex of the exponent
    long pkLen = 0;     // length of the whole structure in bytes

    // The modulus hex, or nothing when the text is not such a key.
    std::optional<std::string> UnionGetPKOutOfRacalHsmCmdReturnStr(std::optional<std::string_view> hex);
};

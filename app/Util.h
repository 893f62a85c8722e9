#pragma once
// Stateless helpers shared by screens: the device model, digests and URL
// escaping.
#include <string>
#include <string_view>

class Util {
public:
    // The device's machine identifier, as plain 7-bit text.
    static std::string getCurrentDeviceModel();
    // Lower-case hexadecimal digests of the UTF-8 bytes.
    static std::string sha1(std::string_view text);
    static std::string md5(std::string_view text);
    // Standard Base64 of the UTF-8 bytes; ill-formed UTF-8 is replaced by U+FFFD first.
    static std::string base64(std::string_view text);
    // Percent-escapes (UTF-8, upper-case hex) every character except letters,
    // digits and "-._~": the reserved set "!*'();:@&=+$,/?%#[]" and whatever a
    // URL may not carry.
    static std::string urlEncodedString(std::string_view text);
};

#pragma once
// Text digests of the contacts-sync client, over the text's UTF-8 bytes.
#include <string>
#include <string_view>

class NSStringAddition {
public:
    // 40 lower-case hexadecimal digits.
    static std::string sha1(std::string_view text);
    // 32 upper-case hexadecimal digits.
    static std::string MD5(std::string_view text);
};

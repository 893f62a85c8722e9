#pragma once
// Header values, MIME types and charset names compare without regard to ASCII case.
#include <algorithm>
#include <cctype>
#include <string>

namespace platform::detail {

inline std::string asciiLowercase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace platform::detail

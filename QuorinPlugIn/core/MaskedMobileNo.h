#pragma once
// A mobile number as the plug-in's screens show it: the first three digits,
// "****", then the digits from the eighth on (13800138000 is 138****8000).
#include <algorithm>
#include <cctype>
#include <string>

// Only a number in the clear is masked: a text the server masked already, or
// one that is no number, is shown as it is.
inline std::string MaskedMobileNo(const std::string& number) {
    const bool clear = number.size() > 7 && std::all_of(number.begin(), number.end(), [](unsigned char c) {
                           return std::isdigit(c) != 0;
                       });
    if (!clear) return number;
    return number.substr(0, 3) + "****" + number.substr(7);
}

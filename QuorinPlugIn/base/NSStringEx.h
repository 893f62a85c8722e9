#pragma once
// The checks the plug-in's forms make on what the user typed.
#include <string_view>

class NSStringEx {
public:
    // "^1\d{10}$", \d being any Unicode decimal digit.
    static bool is11MobileNumber(std::string_view text);
};

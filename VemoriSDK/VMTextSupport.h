#pragma once
// Small text helpers the speech and the request files share.
#include <string>

#include "platform/foundation/Value.h"

namespace vmtext {

// A value as text: a string as it is, nothing for null, anything else as JSON.
inline std::string textOf(const platform::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

// The text without the spaces, tabs and line ends at either end.
inline std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace vmtext

#pragma once
// Text as it may stand inside an element or a quoted attribute (either quote)
// of the stand-ins' XML and HTML.
#include <string>
#include <string_view>

namespace sandbox {

inline std::string escapedMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace sandbox

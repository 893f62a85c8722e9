#pragma once
// Text as it may stand inside an XML or HTML element or a quoted attribute
// (either quote): the five characters that could end or open markup become
// entities, so a value taken from outside cannot add elements to a request.
#include <string>
#include <string_view>

namespace platform {

inline void appendEscapedMarkup(std::string& out, std::string_view text) {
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
}

inline std::string escapedMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscapedMarkup(out, text);
    return out;
}

}  // namespace platform

#pragma once
// The headers every request of a cloud accessor carries (the cloud service and
// its login server): "x-UserAgent" as "client type|device model|OS
// version|application version" and "Pragma" "no-cache".
#include <httplib.h>

#include <optional>
#include <string>

namespace sandbox::cloudheaders {

// Why the common headers are not the accessor's; nothing when they are.
inline std::optional<std::string> commonHeaderRefusal(const httplib::Request& request) {
    if (!request.has_header("x-UserAgent")) return "x-UserAgent is missing";
    // Four fields; the client type may be unset, the other three never are.
    std::string agent = request.get_header_value("x-UserAgent");
    std::size_t fields = 1, start = 0;
    bool blankField = false;
    for (std::size_t i = 0; i <= agent.size(); ++i) {
        if (i < agent.size() && agent[i] != '|') continue;
        if (fields > 1 && i == start) blankField = true;
        if (i < agent.size()) ++fields;
        start = i + 1;
    }
    if (fields != 4 || blankField) return "x-UserAgent is not client type|device model|OS version|application version";
    if (request.get_header_value("Pragma") != "no-cache") return "Pragma is not no-cache";
    return std::nullopt;
}

}  // namespace sandbox::cloudheaders

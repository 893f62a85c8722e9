#include "VemoriSDK/ISRDataHelper.h"

#include <sstream>

#include "VemoriSDK/VMTextSupport.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

// Calls `each` for every "cw" member of every "ws" member; false when the text does not parse.
template <class Each>
bool forEachWord(const std::string& json, Each each) {
    const Value root = Value::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("ws") || !root["ws"].is_array()) return false;
    for (const auto& ws : root["ws"]) {
        if (!ws.is_object() || !ws.contains("cw") || !ws["cw"].is_array()) continue;
        for (const auto& cw : ws["cw"])
            if (cw.is_object()) each(cw);
    }
    return true;
}

}  // namespace

std::optional<std::string> ISRDataHelper::stringFromJson(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    std::string out;
    forEachWord(*json, [&](const Value& cw) { out += vmtext::textOf(cw.value("w", Value())); });
    return out;
}

std::optional<std::string> ISRDataHelper::stringFromABNFJson(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    std::string out;
    forEachWord(*json, [&](const Value& cw) {
        out += vmtext::textOf(cw.value("w", Value())) + " 置信度:" + vmtext::textOf(cw.value("sc", Value())) + "\n";
    });
    return out;
}

std::optional<std::string> ISRDataHelper::stringFromAsr(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string out, line;
    std::istringstream lines(*text);
    while (std::getline(lines, line)) {
        const auto id = line.find("id="), name = line.find("name=");
        if (id != std::string::npos && name != std::string::npos && name > id &&
            vmtext::trimmed(line.substr(id + 3, name - id - 3)) == "nomatch")
            return std::string();
        const auto confidence = line.find("confidence="), grammar = line.find(" grammar="), input = line.find("input=");
        if (confidence == std::string::npos || grammar == std::string::npos || input == std::string::npos || grammar < confidence)
            continue;
        out += line.substr(input + 6) + " 置信度" + line.substr(confidence + 11, grammar - confidence - 11) + "\n";
    }
    return out;
}

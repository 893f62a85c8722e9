#include "features/vehicles/state/VehicleReply.h"
#include "messages/reply/PortReply.h"

#include "platform/foundation/Value.h"

#include <cmath>
#include <cstdlib>

using platform::Value;

VehicleReply::Text VehicleReply::field(const Value& item, const std::string& key) {
    if (!item.is_object()) return std::nullopt;
    auto it = item.find(key);
    if (it == item.end()) return std::nullopt;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "(null)") return std::nullopt;
        return s;
    }
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

std::string VehicleReply::text(const Value& item, const std::string& key) { return field(item, key).value_or(""); }

const Value& VehicleReply::content(const Value* reply) { return messages::replyContent(reply); }

namespace {
// field() reads "(null)" as unset.
std::string unlessNull(const std::string& text) { return text == "(null)" ? std::string() : text; }
}  // namespace

std::string VehicleReply::resultCode(const Value* reply) {
    return unlessNull(messages::readReplyHead(content(reply), messages::TextRule::AsSent).resultCode());
}

std::string VehicleReply::resultMsg(const Value* reply) {
    return unlessNull(messages::readReplyHead(content(reply), messages::TextRule::AsSent).resultMsg());
}

const Value* VehicleReply::resultList(const Value* reply) {
    const Value& c = content(reply);
    auto it = c.find("resultList");
    return it != c.end() && it->is_array() ? &*it : nullptr;
}

bool VehicleReply::isBlank(const Text& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

long VehicleReply::leadingInteger(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    return std::strtol(text.c_str() + i, nullptr, 10);
}

double VehicleReply::decimal(const Text& text) {
    if (!text) return 0;
    const char* start = text->c_str();
    char* end = nullptr;
    double v = std::strtod(start, &end);
    if (end == start) return 0;
    while (*end == ' ') ++end;
    return *end == '\0' && std::isfinite(v) ? v : 0;
}

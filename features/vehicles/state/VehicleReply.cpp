/*
 * Supplies the non-template readers: the reply head, the check for a raw list, and tolerant
 * conversions that give 0 instead of failing.
 */
#include "features/vehicles/state/VehicleReply.h"
#include "messages/reply/PortReply.h"

#include "platform/foundation/Value.h"

#include <cmath>
#include <cstdlib>

using platform::Value;

ReplyHead VehicleReply::head(const Value* reply) { return messages::readReplyHead(messages::replyContent(reply), kRule); }

bool VehicleReply::holdsArray(const Value* reply, const std::string& key) {
    const Value& content = messages::replyContent(reply);
    const auto it = content.find(key);
    return it != content.end() && it->is_array();
}

bool VehicleReply::isBlank(const Text& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

long VehicleReply::leadingInteger(const std::string& text) {
    // Trailing text is ignored, so "4abc" gives 4; text without digits gives 0, and too large a
    // number is clamped to the range of long.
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
    // Unlike leadingInteger, the whole text must be a number: "12.5 " gives 12.5, but "12.5x" and
    // "inf" give 0.
    return *end == '\0' && std::isfinite(v) ? v : 0;
}

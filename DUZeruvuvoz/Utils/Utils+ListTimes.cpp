// The time texts of the chat and conversation lists: how long ago a message
// time ("yyyyMMddHHmmssSSS" in the device's zone) lies, in the lists' words.
#include <cmath>
#include <cstdio>

#include "DUZeruvuvoz/Utils/Utils.h"
#include "platform/foundation/DateFormatter.h"

namespace {

struct Moment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

Moment momentOf(platform::Date date) {
    // The formatter writes five plain numbers with blanks between, in the order sscanf reads them.
    // Both patterns must change together, since a number that fails to parse leaves its field at
    // 0.
    auto text = platform::DateFormatter("yyyy M d H m").stringFromDate(date);
    Moment m;
    std::sscanf(text.c_str(), "%d %d %d %d %d", &m.year, &m.month, &m.day, &m.hour, &m.minute);
    return m;
}

template <class... A>
std::string format(const char* pattern, A... args) {
    // snprintf cuts a longer text at 127 characters and still ends it with a NUL. The arguments go
    // through C varargs, so pass plain numbers and C strings, not std::string.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// A time still to come: its date.
std::string futureText(const Moment& then, const Moment& now) {
    // The year appears only when it differs from the current one, so month 3, day 5 of this year
    // gives "3month5day".
    if (then.year == now.year) return format("%d%s%d%s", then.month, "month", then.day, "day");
    return format("%d%s%d%s%d%s", then.year, "Year", then.month, "month", then.day, "day");
}

// The moment and the seconds from it to now; nothing for text that is not a time.
std::optional<std::pair<Moment, double>> elapsed(const Utils::Text& text) {
    if (!text || text->empty()) return std::nullopt;
    auto date = platform::DateFormatter("yyyyMMddHHmmssSSS").dateFromString(*text);
    if (!date) return std::nullopt;
    // Positive for a past time and negative for one still to come, which both callers test first.
    return std::make_pair(momentOf(*date), platform::Date::now().timeIntervalSince1970() - date->timeIntervalSince1970());
}

}  // namespace

std::string Utils::compareCurrentTimeForChatList(const Text& text) {
    auto at = elapsed(text);
    if (!at) return "";
    const auto& [then, e] = *at;
    auto now = momentOf(platform::Date::now());
    if (e < 0) return futureText(then, now);
    if (e < 60) return format("% d%s", 1, "minute ago");
    auto minutes = static_cast<long>(e / 60);
    if (minutes < 60) return format("%ld %s", minutes, "minutes ago");
    auto hours = minutes / 60;
    // Under 24 hours may still reach back to the day before: at 09:00 a message from 22:00 is 11
    // hours old, yet its day differs, so it falls through to the "Yesterday" test.
    if (hours < 24 && then.day == now.day) {
        if (then.hour < 12) return format("%s %d:%d", "AM", then.hour, then.minute);
        if (then.hour == 12) return format("%s %d:%d", then.minute != 0 ? "PM" : "AM", 12, then.minute);
        return format("%s %d:%d", "PM", then.hour - 12, then.minute);
    }
    if (hours < 48 && then.day == now.day - 1) return format("%s %d:%d", "Yesterday", then.hour, then.minute);
    // Reached by past times that no earlier case took; the year is left out while it is the
    // current one.
    if (then.year == now.year) return format("%d%s%d", then.month, "-", then.day);
    return format("%d%s%d%s%d", then.year, "-", then.month, "-", then.day);
}

std::string Utils::compareCurrentTimeForConversationList(const Text& text) {
    auto at = elapsed(text);
    if (!at) return "";
    const auto& [then, e] = *at;
    if (e < 0) return futureText(then, momentOf(platform::Date::now()));
    if (e < 86400) {
        auto seconds = static_cast<long>(std::floor(e)) % 60;
        return format("%d:%d:%ld", then.hour, then.minute, seconds).substr(0, 5);
    }
    if (e > 86400 && e < 172800) return "yesterday";
    // Day first here, while the chat list puts the month before the day.
    return format("%d%s%d%s%d", then.day, "/", then.month, "/", then.year);
}

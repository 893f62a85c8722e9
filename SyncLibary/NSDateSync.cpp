/*
 * Turns the platform clock's time into text, either whole seconds since 1970 or a date in the
 * caller's pattern.
 */
#include "SyncLibary/NSDateSync.h"

#include <fmt/format.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

std::string NSDateSync::getCurrentTimestamp() {
    // Rounds to the nearest second, so 99.7 gives "100".
    return fmt::format("{:.0f}", platform::Clock::now().timeIntervalSince1970());
}

std::string NSDateSync::getCurrentDateWithFormat(const std::string& pattern) {
    return dateToStringWithFormat(platform::Clock::now(), pattern);
}

std::string NSDateSync::dateToStringWithFormat(platform::Date date, const std::string& pattern) {
    return platform::DateFormatter(pattern).stringFromDate(date);
}

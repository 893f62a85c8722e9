/*
 * Converts an instant held as double seconds to and from system clock time points, whole
 * milliseconds and log text, and takes the current instant from Clock, so a stopped clock shows
 * here too.
 */
#include "platform/foundation/Date.h"

#include <cmath>
#include <ctime>
#include <ostream>

#include <fmt/format.h>

#include "platform/foundation/Clock.h"

namespace platform {

Date Date::now() { return Clock::now(); }

Date Date::fromTimePoint(std::chrono::system_clock::time_point tp) noexcept {
    using namespace std::chrono;
    return Date(duration_cast<duration<double>>(tp.time_since_epoch()).count());
}

std::int64_t Date::millisecondsSince1970() const noexcept {
    // Floor, not a cast, so instants before 1970 also round down: -0.0005 s gives -1, where a cast
    // would give 0.
    return static_cast<std::int64_t>(std::floor(seconds_ * 1000.0));
}

std::chrono::system_clock::time_point Date::timePoint() const noexcept {
    using namespace std::chrono;
    return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(seconds_)));
}

double Date::timeIntervalSinceNow() const { return seconds_ - Clock::now().seconds_; }

std::string Date::description() const {
    if (!std::isfinite(seconds_)) return fmt::format("Date({})", seconds_);
    const std::int64_t ms = millisecondsSince1970();
    // Integer division truncates toward zero, so negative values are shifted first to keep
    // `millis` within 0 to 999: ms = -1 gives whole = -1 and millis = 999, printed as 23:59:59.999
    // on 1969-12-31.
    std::time_t whole = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<std::int64_t>(whole) * 1000);
    std::tm utc{};
    if (!::gmtime_r(&whole, &utc)) return fmt::format("Date({})", seconds_);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

std::ostream& operator<<(std::ostream& out, const Date& date) { return out << date.description(); }

}  // namespace platform

#pragma once
// An instant in time, independent of any calendar or time zone: seconds since
// 1970-01-01 00:00:00 UTC. The phone counts from its reference date
// 2001-01-01 00:00:00 UTC, so both views are offered.
#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace platform {

class Date {
public:
    // 2001-01-01 00:00:00 UTC, in seconds since 1970.
    static constexpr double kReferenceDateSince1970 = 978307200.0;

    constexpr Date() noexcept = default;

    // Now, as the system clock (Clock) says.
    static Date now();
    static constexpr Date fromTimeIntervalSince1970(double seconds) noexcept { return Date(seconds); }
    static constexpr Date fromTimeIntervalSinceReferenceDate(double seconds) noexcept {
        return Date(seconds + kReferenceDateSince1970);
    }
    static constexpr Date fromMillisecondsSince1970(std::int64_t ms) noexcept {
        return Date(static_cast<double>(ms) / 1000.0);
    }
    static Date fromTimePoint(std::chrono::system_clock::time_point tp) noexcept;
    // Far outside any date the system deals with (about the years 1 and 4001).
    static constexpr Date distantPast() noexcept { return Date(-62135769600.0); }
    static constexpr Date distantFuture() noexcept { return Date(64092211200.0); }

    constexpr double timeIntervalSince1970() const noexcept { return seconds_; }
    constexpr double timeIntervalSinceReferenceDate() const noexcept {
        return seconds_ - kReferenceDateSince1970;
    }
    // Whole milliseconds, rounded down (the servers' "ms since 1970" stamps).
    std::int64_t millisecondsSince1970() const noexcept;
    std::chrono::system_clock::time_point timePoint() const noexcept;

    constexpr double timeIntervalSince(Date other) const noexcept { return seconds_ - other.seconds_; }
    double timeIntervalSinceNow() const;
    constexpr Date dateByAddingTimeInterval(double seconds) const noexcept { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const noexcept = default;
    constexpr Date operator+(double seconds) const noexcept { return Date(seconds_ + seconds); }
    constexpr Date operator-(double seconds) const noexcept { return Date(seconds_ - seconds); }
    constexpr double operator-(Date other) const noexcept { return seconds_ - other.seconds_; }
    constexpr Date& operator+=(double seconds) noexcept { seconds_ += seconds; return *this; }
    constexpr Date& operator-=(double seconds) noexcept { seconds_ -= seconds; return *this; }

    // "2016-12-14T01:05:03.250Z": for logs and test messages, not for users.
    std::string description() const;

private:
    constexpr explicit Date(double seconds) noexcept : seconds_(seconds) {}
    double seconds_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Date& date);

}  // namespace platform

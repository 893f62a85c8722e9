#pragma once
// Calendar arithmetic in the Gregorian or the Chinese lunar calendar, in a
// time zone and with a first weekday: the fields of a date, a date from
// fields, adding fields, ranges and ordinals of units, the start of a day,
// week, month or year, and the difference of two dates.
//
// Numbers follow the phone: months and days count from 1, weekday 1 is Sunday
// and 7 Saturday, hours run 0 to 23. In the Chinese calendar the era is the
// 60-year cycle (78 for 1984-2043), the year counts within it (1 to 60) and a
// leap month repeats the number of the month before it with `leapMonth` set.
// Fields given out of range are carried over (day 0 of a month is the last
// day of the month before, month 13 is January of the next year).
#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/uversion.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace platform {

// Values as the phone's unit flags, so a set such as 29188 means the same.
enum class CalendarUnit : std::uint64_t {
    Era = 1u << 1,
    Year = 1u << 2,
    Month = 1u << 3,
    Day = 1u << 4,
    Hour = 1u << 5,
    Minute = 1u << 6,
    Second = 1u << 7,
    Weekday = 1u << 9,
    WeekdayOrdinal = 1u << 10,
    Quarter = 1u << 11,
    WeekOfMonth = 1u << 12,
    WeekOfYear = 1u << 13,
    YearForWeekOfYear = 1u << 14,
    Nanosecond = 1u << 15,
    DayOfYear = 1u << 16,
};

// A set of units.
class CalendarUnits {
public:
    constexpr CalendarUnits() = default;
    constexpr CalendarUnits(CalendarUnit unit) : bits_(static_cast<std::uint64_t>(unit)) {}
    constexpr explicit CalendarUnits(std::uint64_t bits) : bits_(bits) {}

    constexpr bool contains(CalendarUnit unit) const { return (bits_ & static_cast<std::uint64_t>(unit)) != 0; }
    constexpr std::uint64_t bits() const { return bits_; }
    constexpr CalendarUnits operator|(CalendarUnits other) const { return CalendarUnits(bits_ | other.bits_); }
    constexpr bool operator==(const CalendarUnits&) const = default;

private:
    std::uint64_t bits_ = 0;
};

constexpr CalendarUnits operator|(CalendarUnit a, CalendarUnit b) { return CalendarUnits(a) | CalendarUnits(b); }

// Fields of a date, or amounts to add; a field that is not set is absent.
struct DateComponents {
    std::optional<std::int64_t> era, year, month, day, hour, minute, second, nanosecond;
    std::optional<std::int64_t> weekday, weekdayOrdinal, quarter, weekOfMonth, weekOfYear, yearForWeekOfYear;
    std::optional<std::int64_t> dayOfYear;
    std::optional<bool> leapMonth;

    std::optional<std::int64_t> value(CalendarUnit unit) const;
    void setValue(CalendarUnit unit, std::optional<std::int64_t> value);

    bool operator==(const DateComponents&) const = default;
};

struct CalendarRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    bool operator==(const CalendarRange&) const = default;
};

struct DateInterval {
    Date start;
    double duration = 0;  // seconds
    Date end() const { return start + duration; }
    bool operator==(const DateInterval&) const = default;
};

class Calendar {
public:
    enum class Identifier { Gregorian, Chinese };

    // In the device's time zone, with the first weekday of the device's locale.
    explicit Calendar(Identifier identifier = Identifier::Gregorian);
    Calendar(Identifier identifier, TimeZone zone, Locale locale = Locale::current());
    // The user's current calendar: Gregorian, device zone and locale.
    static Calendar current();

    Identifier identifier() const { return identifier_; }
    const TimeZone& timeZone() const { return zone_; }
    void setTimeZone(TimeZone zone);
    const Locale& locale() const { return locale_; }
    // Also takes the locale's first weekday and minimum days in the first week.
    void setLocale(Locale locale);
    // 1 (Sunday) to 7 (Saturday); raises Exception "InvalidArgument" otherwise.
    int firstWeekday() const { return firstWeekday_; }
    void setFirstWeekday(int weekday);
    // 1 to 7: how many days of the new year the first week of the year needs.
    int minimumDaysInFirstWeek() const { return minimumDaysInFirstWeek_; }
    void setMinimumDaysInFirstWeek(int days);

    DateComponents componentsFromDate(CalendarUnits units, Date date) const;
    std::int64_t component(CalendarUnit unit, Date date) const;

    // The fields not given default to the first of their kind (year 1 of the
    // Gregorian calendar, the current cycle of the Chinese one, month 1, day 1,
    // midnight). Day fields win over week fields: year-month-day, else
    // week of year with weekday, else week of month, else weekday ordinal,
    // else day of year. Nothing when a field does not fit the calendar.
    std::optional<Date> dateFromComponents(const DateComponents& components) const;

    // Adds the larger units first; a month or year step keeps the day of the
    // month where it exists and otherwise takes the month's last day.
    std::optional<Date> dateByAddingComponentsToDate(const DateComponents& amounts, Date date) const;
    std::optional<Date> dateByAddingUnitValueToDate(CalendarUnit unit, std::int64_t value, Date date) const;

    // Whole years, months, weeks (WeekOfYear or WeekOfMonth), days, hours,
    // minutes, seconds and nanoseconds from `from` to `to`, larger units first;
    // negative when `to` is earlier.
    DateComponents componentsFromDateToDate(CalendarUnits units, Date from, Date to) const;

    // The values `smaller` takes within the `larger` unit that holds `date`:
    // days in a month or year, months in a year, hours in a day, weekdays in
    // a week, weeks in a month or year. Nothing for a pair that has no range.
    std::optional<CalendarRange> rangeOfUnitInUnitForDate(CalendarUnit smaller, CalendarUnit larger, Date date) const;
    // The position, from 1, of `date`'s `smaller` unit within its `larger`
    // unit: the day in the year, the hour in the year, the day in the week
    // (counted from the first weekday). Nothing when `smaller` is not smaller.
    std::optional<std::int64_t> ordinalityOfUnitInUnitForDate(CalendarUnit smaller, CalendarUnit larger,
                                                              Date date) const;

    // The unit (Year, Month, WeekOfYear/WeekOfMonth for the week, Day, Hour,
    // Minute, Second) that holds `date`: its first instant and its length.
    std::optional<DateInterval> dateIntervalOfUnitForDate(CalendarUnit unit, Date date) const;
    std::optional<Date> startOfUnitForDate(CalendarUnit unit, Date date) const;
    Date startOfDayForDate(Date date) const;
    bool isDateInSameDayAsDate(Date a, Date b) const;

private:
    void rebuild();
    std::unique_ptr<icu::Calendar> working(Date date) const;

    Identifier identifier_;
    TimeZone zone_;
    Locale locale_;
    int firstWeekday_ = 1;
    int minimumDaysInFirstWeek_ = 1;
    // Set up once per configuration; every operation works on a clone, so a
    // Calendar can be shared between threads.
    std::shared_ptr<const icu::Calendar> prototype_;
};

}  // namespace platform

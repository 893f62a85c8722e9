#pragma once
// Calendar arithmetic on dates in the user's current calendar (its time zone
// and first weekday): components, the start and end of a day, week, month or
// year, setting or adding one unit, and comparisons. Midnight is 00:00:00 of
// the day in that calendar. Start, end and setting operations take the
// date's components for one set, change a field (possibly out of range, such
// as day 0) and let the calendar normalise them; adding keeps the day of the
// month where it exists (31 January plus a month is the last day of February).
#include <cstdint>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"

namespace platform {

class NSDateCategories {
public:
    using Date = platform::Date;
    using DateComponents = platform::DateComponents;

    // Components
    static DateComponents dateComponents(Date date, platform::CalendarUnits units);
    static DateComponents dateComponentsTime(Date date);      // hour, minute, second
    static DateComponents dateComponentsDate(Date date);      // year, month, day
    // year, weekday, week of month, week of year, year of the week of year
    static DateComponents dateComponentsWeek(Date date);
    static DateComponents dateComponentsWeekday(Date date);   // year, month, day, weekday
    static DateComponents dateComponentsDateTime(Date date);  // date and time
    static DateComponents dateComponentsWeekTime(Date date);  // week and time

    // Year
    static std::int64_t year(Date date);
    static Date dateYearStart(Date date);
    static Date dateYearEnd(Date date);  // midnight of 31 December
    static Date dateYearAgo(Date date);
    static Date dateYearAhead(Date date);
    static Date dateBySettingYear(Date date, std::int64_t year);
    static Date dateByAddingYear(Date date, std::int64_t years);

    // Month
    static std::int64_t month(Date date);
    static Date dateMonthStart(Date date);
    static Date dateMonthEnd(Date date);  // midnight of the month's last day
    static Date dateMonthAgo(Date date);
    static Date dateMonthAhead(Date date);
    static Date dateBySettingMonth(Date date, std::int64_t month);
    static Date dateByAddingMonth(Date date, std::int64_t months);

    // Week (weekday 1 is Sunday)
    static std::int64_t weekOfMonth(Date date);
    static std::int64_t weekOfYear(Date date);
    static std::int64_t weekday(Date date);
    // Midnight of the first (last) day of the date's week, counted from the
    // calendar's first weekday.
    static Date dateWeekStart(Date date);
    static Date dateWeekEnd(Date date);
    static Date dateWeekAgo(Date date);
    static Date dateWeekAhead(Date date);
    static Date dateBySettingWeekOfYear(Date date, std::int64_t week);
    static Date dateBySettingWeekOfMonth(Date date, std::int64_t week);
    // The given weekday of the same week (from the date's weekday), time kept.
    static Date dateBySettingWeekday(Date date, std::int64_t weekday);
    static Date dateByAddingWeek(Date date, std::int64_t weeks);

    // Day
    static std::int64_t day(Date date);
    static std::int64_t daysInMonth(Date date);
    static std::int64_t dayInYear(Date date);  // 1 January is 1
    static Date dateToday(Date date);
    static Date dateYesterday(Date date);
    static Date dateTomorrow(Date date);
    static Date dateBySettingDay(Date date, std::int64_t day);
    static Date dateByAddingDays(Date date, std::int64_t days);

    // Time
    static std::int64_t hour(Date date);
    static std::int64_t minute(Date date);
    static std::int64_t second(Date date);
    static Date dateBySettingHour(Date date, std::int64_t hour);
    static Date dateBySettingMinute(Date date, std::int64_t minute);
    static Date dateBySettingSecond(Date date, std::int64_t second);
    static Date dateBySettingHourMinuteSecond(Date date, std::int64_t hour, std::int64_t minute, std::int64_t second);
    static Date dateByAddingHourMinuteSecond(Date date, std::int64_t hours, std::int64_t minutes, std::int64_t seconds);
    static Date dateByAddingHour(Date date, std::int64_t hours);
    static Date dateByAddingMinute(Date date, std::int64_t minutes);
    static Date dateByAddingSecond(Date date, std::int64_t seconds);

    // Hour
    static std::int64_t hourInYear(Date date);  // the first hour of 1 January is 1

    // Compare
    static bool isEqualToDay(Date date, Date other);
    static bool isEqualToTime(Date date, Date other);
    static bool isLessDate(Date date, Date other);
    static bool isGreaterDate(Date date, Date other);
    static bool isLessOrEqualToDate(Date date, Date other);
    static bool isGreaterOrEqualToDate(Date date, Date other);

    // DateTime
    static DateComponents dateComponentsWithMonthDay(std::int64_t year, std::int64_t month, std::int64_t day);
    static Date dateWithYearMonthDay(std::int64_t year, std::int64_t month, std::int64_t day);
    static Date dateWithYearMonthDayHourMinuteSecond(std::int64_t year, std::int64_t month, std::int64_t day,
                                                     std::int64_t hour, std::int64_t minute, std::int64_t second);
};

}  // namespace platform

#pragma once
// Date operations of the inspection booking: months, weeks and days of a
// date in the Gregorian calendar of the device's zone (steps follow the
// calendar, never a fixed 86,400 s), and the two date texts the booking
// uses, "yyyy-MM-dd" between screens and "yyyyMMdd" in the server's lists.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"

class GYZCalendar {
public:
    using Date = platform::Date;

    static unsigned numberOfDaysInCurrentMonth(Date date);
    // The week rows the month fills, Sunday first.
    static unsigned numberOfWeeksInCurrentMonth(Date date);
    // 1 (Sunday) to 7 (Saturday).
    static unsigned weeklyOrdinality(Date date);
    static Date firstDayOfCurrentMonth(Date date);
    // 00:00 of the month's last day.
    static Date lastDayOfCurrentMonth(Date date);
    static Date dayInThePreviousMonth(Date date);
    static Date dayInTheFollowingMonth(Date date);
    // A month step keeps the day where the month has it, else takes its last day.
    static Date dayInTheFollowingMonth(Date date, std::int32_t months);
    static Date dayInTheFollowingDay(Date date, std::int32_t days);
    // Year, month, day and weekday.
    static platform::DateComponents YMDComponents(Date date);
    // "yyyy-MM-dd"; nothing when the text does not match.
    static std::optional<Date> dateFromString(const std::string& text);
    static std::string stringFromDate(Date date);
    static std::string stringFromPureDate(Date date);
    // Whole days from the first date to the second.
    static std::int32_t getDayNumbertoDayBeforDay(Date from, Date to);
    static std::int32_t getWeekIntValueWithDate(Date date);
    // "weizhang_today", "weizhang_tommorow", "weizhang_today_after_tommorow"
    // or the weekday's text, against today.
    static std::string compareIfTodayWithDate(Date date);
    // The texts of "sunday1" to "saturday1" for 1 to 7; nothing otherwise.
    static std::optional<std::string> getWeekStringFromInteger(std::int32_t weekday);

    // The calendar all of the above work in.
    static platform::Calendar calendar();
    // 00:00 of the day in the device's zone; nothing when the date does not exist.
    static std::optional<Date> dateWithYearMonthDay(std::int64_t year, std::int64_t month, std::int64_t day);
};

/*
 * Answers calendar questions with stateless static functions, each working on a calendar or
 * formatter made for that call. Month bounds and row counts build on one another, and the month
 * steps share a single overload that takes a signed count. Where a calendar operation yields
 * nothing, the stepping functions return the date they were given and the counts return 0, so
 * callers get no separate sign of failure. The day texts compare whole days first and fall back to
 * the weekday's name.
 */
#include "features/vehicles/calendar/GYZCalendar.h"

#include <cmath>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

using namespace platform;

namespace {


// Made for each use: a formatter keeps the zone it was made in, and the device's zone is a setting.
DateFormatter dashed() { return DateFormatter("yyyy-MM-dd"); }

}  // namespace

Calendar GYZCalendar::calendar() {
    Calendar c(Calendar::Identifier::Gregorian);
    c.setFirstWeekday(1);
    return c;
}

std::optional<Date> GYZCalendar::dateWithYearMonthDay(std::int64_t year, std::int64_t month, std::int64_t day) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    return calendar().dateFromComponents(c);
}

// The length of the day range within the month, such as 29 for February 2024, or 0 if there is no
// range.
unsigned GYZCalendar::numberOfDaysInCurrentMonth(Date date) {
    auto r = calendar().rangeOfUnitInUnitForDate(CalendarUnit::Day, CalendarUnit::Month, date);
    return r ? static_cast<unsigned>(r->length) : 0;
}

unsigned GYZCalendar::weeklyOrdinality(Date date) {
    return static_cast<unsigned>(calendar().component(CalendarUnit::Weekday, date));
}

unsigned GYZCalendar::numberOfWeeksInCurrentMonth(Date date) {
    const unsigned w = weeklyOrdinality(firstDayOfCurrentMonth(date));
    // w - 1 is the number of blank cells before the 1st, and adding 6 rounds the division up. A
    // 31-day month starting on Saturday gives (6 + 31 + 6) / 7 = 6 rows; a 28-day one starting on
    // Sunday gives (0 + 28 + 6) / 7 = 4.
    return (w - 1 + numberOfDaysInCurrentMonth(date) + 6) / 7;
}

Date GYZCalendar::firstDayOfCurrentMonth(Date date) {
    return calendar().startOfUnitForDate(CalendarUnit::Month, date).value_or(date);
}

Date GYZCalendar::lastDayOfCurrentMonth(Date date) {
    const Calendar c = calendar();
    // Steps from the 1st, since a month added to 31 January would be cut to the end of February.
    // From 15 January the path is 1 January, 1 February, 31 January.
    auto next = c.dateByAddingUnitValueToDate(CalendarUnit::Month, 1, firstDayOfCurrentMonth(date));
    if (!next) return date;
    return c.dateByAddingUnitValueToDate(CalendarUnit::Day, -1, *next).value_or(date);
}

Date GYZCalendar::dayInThePreviousMonth(Date date) { return dayInTheFollowingMonth(date, -1); }

Date GYZCalendar::dayInTheFollowingMonth(Date date) { return dayInTheFollowingMonth(date, 1); }

// Steps do not always reverse: 31 January plus one month is the last day of February, and one
// month back from there is not 31 January. For several months pass the full count instead of
// repeating single steps.
Date GYZCalendar::dayInTheFollowingMonth(Date date, std::int32_t months) {
    return calendar().dateByAddingUnitValueToDate(CalendarUnit::Month, months, date).value_or(date);
}

Date GYZCalendar::dayInTheFollowingDay(Date date, std::int32_t days) {
    return calendar().dateByAddingUnitValueToDate(CalendarUnit::Day, days, date).value_or(date);
}

DateComponents GYZCalendar::YMDComponents(Date date) {
    return calendar().componentsFromDate(
        CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day | CalendarUnit::Weekday, date);
}

std::optional<Date> GYZCalendar::dateFromString(const std::string& text) { return dashed().dateFromString(text); }

std::string GYZCalendar::stringFromDate(Date date) { return dashed().stringFromDate(date); }

std::string GYZCalendar::stringFromPureDate(Date date) {
    return DateFormatter("yyyyMMdd").stringFromDate(date);
}

// Counts complete days between two instants, so 18:00 to 09:00 the next morning is 0. The result
// is negative when the second date is earlier.
std::int32_t GYZCalendar::getDayNumbertoDayBeforDay(Date from, Date to) {
    auto d = calendar().componentsFromDateToDate(CalendarUnit::Day, from, to).day;
    return static_cast<std::int32_t>(d.value_or(0));
}

std::int32_t GYZCalendar::getWeekIntValueWithDate(Date date) {
    return static_cast<std::int32_t>(weeklyOrdinality(date));
}

std::string GYZCalendar::compareIfTodayWithDate(Date date) {
    const Calendar c = calendar();
    const Date today = c.startOfDayForDate(Clock::now());
    // Both ends are cut to the start of their day; otherwise 23:00 today to 08:00 tomorrow would
    // count as 0 and read as today. A failed difference becomes -1, which like any past date falls
    // through to the weekday.
    const auto days = c.componentsFromDateToDate(CalendarUnit::Day, today, c.startOfDayForDate(date)).day.value_or(-1);
    if (days == 0) return localized("weizhang_today");
    if (days == 1) return localized("weizhang_tommorow");
    if (days == 2) return localized("weizhang_today_after_tommorow");
    return getWeekStringFromInteger(getWeekIntValueWithDate(date)).value_or("");
}

std::optional<std::string> GYZCalendar::getWeekStringFromInteger(std::int32_t weekday) {
    static const char* keys[] = {"sunday1", "monday1", "tuesday1", "wednesday1", "thursday1", "friday1", "saturday1"};
    // Checked before the lookup, because weekday - 1 indexes the array: 1 gives "sunday1", 7 gives
    // "saturday1".
    if (weekday < 1 || weekday > 7) return std::nullopt;
    return localized(keys[weekday - 1]);
}

/*
 * Answers calendar questions about a `Date` and derives new dates from it, on top of the current
 * `Calendar`. Getters read one field or a set of them. Operations that set a field or go to the
 * start or end of a period mostly split the date into components, edit them and build a new date,
 * whereas those that add an amount hand it to the calendar's own arithmetic. The unit set chosen
 * for the split decides what survives: a field that is not requested is not carried into the
 * result. No state is kept here, and the date passed in is never changed.
 */
#include "platform/foundation/NSDateCategories.h"

namespace platform {

namespace {

using U = CalendarUnit;
constexpr CalendarUnits kTime = U::Hour | U::Minute | U::Second;
// Has no time units, so a date rebuilt from this set loses its hour, minute and second. The start,
// end and neighbouring-day operations rely on that.
constexpr CalendarUnits kDate = U::Year | U::Month | U::Day;
// Holds no month or day: the week fields and the weekday place the date instead. The week's year
// is kept beside the plain year because they differ around New Year: 30 December 2024 lies in week
// 1 of 2025 when weeks are counted the ISO way.
constexpr CalendarUnits kWeek = U::Year | U::Weekday | U::WeekOfMonth | U::WeekOfYear | U::YearForWeekOfYear;
constexpr CalendarUnits kWeekday = kDate | U::Weekday;
constexpr CalendarUnits kDateTime = kDate | kTime;
constexpr CalendarUnits kWeekTime = kWeek | kTime;

// Fetched anew on each use and not cached, so a single operation may ask for it more than once.
Calendar calendar() { return Calendar::current(); }

// The calendar normalises every field these operations produce, so a date
// always comes back; `fallback` only guards the interface.
Date build(const DateComponents& c, Date fallback) { return calendar().dateFromComponents(c).value_or(fallback); }

// When the calendar gives no result the date comes back unchanged, so a caller cannot tell that
// from adding nothing. The same holds for `addingUnit`.
Date adding(Date date, const DateComponents& amounts) {
    return calendar().dateByAddingComponentsToDate(amounts, date).value_or(date);
}

Date addingUnit(Date date, CalendarUnit unit, std::int64_t value) {
    return calendar().dateByAddingUnitValueToDate(unit, value, date).value_or(date);
}

// The date's components for `units` with `change` applied, rebuilt.
template <class Change>
Date rebuilt(Date date, CalendarUnits units, Change change) {
    // `change` may dereference only fields whose unit is in `units`, since the others are not
    // requested and may be empty.
    DateComponents c = calendar().componentsFromDate(units, date);
    change(c);
    return build(c, date);
}

std::int64_t field(Date date, CalendarUnit unit) { return calendar().component(unit, date); }

}  // namespace

DateComponents NSDateCategories::dateComponents(Date date, CalendarUnits units) {
    return calendar().componentsFromDate(units, date);
}
DateComponents NSDateCategories::dateComponentsTime(Date date) { return dateComponents(date, kTime); }
DateComponents NSDateCategories::dateComponentsDate(Date date) { return dateComponents(date, kDate); }
DateComponents NSDateCategories::dateComponentsWeek(Date date) { return dateComponents(date, kWeek); }
DateComponents NSDateCategories::dateComponentsWeekday(Date date) { return dateComponents(date, kWeekday); }
DateComponents NSDateCategories::dateComponentsDateTime(Date date) { return dateComponents(date, kDateTime); }
DateComponents NSDateCategories::dateComponentsWeekTime(Date date) { return dateComponents(date, kWeekTime); }

std::int64_t NSDateCategories::year(Date date) { return field(date, U::Year); }
Date NSDateCategories::dateYearStart(Date date) {
    return rebuilt(date, kDate, [](DateComponents& c) { c.month = 1, c.day = 1; });
}
// Day 0 of January is the day before the 1st, so 10 May 2024 becomes 2025-01-00, which normalises
// to 31 December 2024. The result is that day without its time, not the last moment of the year.
Date NSDateCategories::dateYearEnd(Date date) {
    return rebuilt(date, kDate, [](DateComponents& c) { c.year = *c.year + 1, c.month = 1, c.day = 0; });
}
Date NSDateCategories::dateYearAgo(Date date) { return dateByAddingYear(date, -1); }
Date NSDateCategories::dateYearAhead(Date date) { return dateByAddingYear(date, 1); }
Date NSDateCategories::dateBySettingYear(Date date, std::int64_t year) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.year = year; });
}
Date NSDateCategories::dateByAddingYear(Date date, std::int64_t years) { return addingUnit(date, U::Year, years); }

std::int64_t NSDateCategories::month(Date date) { return field(date, U::Month); }
Date NSDateCategories::dateMonthStart(Date date) {
    return rebuilt(date, kDate, [](DateComponents& c) { c.day = 1; });
}
// Day 0 of the next month avoids any table of month lengths. December needs no special case: month
// 13, day 0 normalises to 31 December.
Date NSDateCategories::dateMonthEnd(Date date) {
    return rebuilt(date, kDate, [](DateComponents& c) { c.month = *c.month + 1, c.day = 0; });
}
Date NSDateCategories::dateMonthAgo(Date date) { return dateByAddingMonth(date, -1); }
Date NSDateCategories::dateMonthAhead(Date date) { return dateByAddingMonth(date, 1); }
// The day is kept as it is, so 31 January set to month 2 hands the calendar 31 February to
// normalise. `dateByAddingMonth` leaves that case to the calendar's addition instead.
Date NSDateCategories::dateBySettingMonth(Date date, std::int64_t month) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.month = month; });
}
Date NSDateCategories::dateByAddingMonth(Date date, std::int64_t months) { return addingUnit(date, U::Month, months); }

std::int64_t NSDateCategories::weekOfMonth(Date date) { return field(date, U::WeekOfMonth); }
std::int64_t NSDateCategories::weekOfYear(Date date) { return field(date, U::WeekOfYear); }
std::int64_t NSDateCategories::weekday(Date date) { return field(date, U::Weekday); }

Date NSDateCategories::dateWeekStart(Date date) {
    int first = calendar().firstWeekday();
    return rebuilt(date, kWeekday, [&](DateComponents& c) {
        // Days since the week began: a Sunday is the last day of a Monday-first week.
        std::int64_t intoWeek = (*c.weekday - first + 7) % 7;
        // May drop to zero or below, as with the 3rd, five days into its week, giving day -2. The
        // calendar then carries it into the previous month.
        c.day = *c.day - intoWeek;
        // The weekday read above belongs to the old day and would contradict the new one.
        c.weekday.reset();
    });
}
Date NSDateCategories::dateWeekEnd(Date date) { return dateByAddingDays(dateWeekStart(date), 6); }
Date NSDateCategories::dateWeekAgo(Date date) { return dateByAddingWeek(date, -1); }
Date NSDateCategories::dateWeekAhead(Date date) { return dateByAddingWeek(date, 1); }
Date NSDateCategories::dateBySettingWeekOfYear(Date date, std::int64_t week) {
    return rebuilt(date, kWeekTime, [&](DateComponents& c) {
        c.weekOfYear = week;
        // The old week of the month would compete with the week just set.
        c.weekOfMonth.reset();
    });
}
Date NSDateCategories::dateBySettingWeekOfMonth(Date date, std::int64_t week) {
    return rebuilt(date, kWeekTime, [&](DateComponents& c) {
        // Shifts the week of the year by the distance between the two weeks of the month: from
        // week 3 of the month, week 20 of the year, to week 1 gives 1 + 20 - 3 = 18.
        c.weekOfYear = week + *c.weekOfYear - *c.weekOfMonth;
        c.weekOfMonth.reset();
    });
}
// Moves by the difference of the weekday numbers, so from 5 to 2 is three days back;
// `firstWeekday` plays no part. The call is qualified because the parameter hides the method of
// the same name.
Date NSDateCategories::dateBySettingWeekday(Date date, std::int64_t weekday) {
    return addingUnit(date, U::Day, weekday - NSDateCategories::weekday(date));
}
Date NSDateCategories::dateByAddingWeek(Date date, std::int64_t weeks) { return addingUnit(date, U::WeekOfYear, weeks); }

std::int64_t NSDateCategories::day(Date date) { return field(date, U::Day); }
std::int64_t NSDateCategories::daysInMonth(Date date) {
    auto range = calendar().rangeOfUnitInUnitForDate(U::Day, U::Month, date);
    // 0 stands for no answer, as no month has zero days.
    return range ? range->length : 0;
}
std::int64_t NSDateCategories::dayInYear(Date date) {
    return calendar().ordinalityOfUnitInUnitForDate(U::Day, U::Year, date).value_or(0);
}
Date NSDateCategories::dateToday(Date date) {
    // Nothing is edited: leaving the time out of `kDate` does the work. The day is that of `date`,
    // not of the clock.
    return rebuilt(date, kDate, [](DateComponents&) {});
}
// Drops the time, unlike `dateByAddingDays` with -1. On the 1st the day becomes 0, the last day of
// the month before.
Date NSDateCategories::dateYesterday(Date date) {
    return rebuilt(date, kDate, [](DateComponents& c) { c.day = *c.day - 1; });
}
Date NSDateCategories::dateTomorrow(Date date) {
    return rebuilt(date, kDate, [](DateComponents& c) { c.day = *c.day + 1; });
}
Date NSDateCategories::dateBySettingDay(Date date, std::int64_t day) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.day = day; });
}
Date NSDateCategories::dateByAddingDays(Date date, std::int64_t days) { return addingUnit(date, U::Day, days); }

std::int64_t NSDateCategories::hour(Date date) { return field(date, U::Hour); }
std::int64_t NSDateCategories::minute(Date date) { return field(date, U::Minute); }
std::int64_t NSDateCategories::second(Date date) { return field(date, U::Second); }
Date NSDateCategories::dateBySettingHour(Date date, std::int64_t hour) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.hour = hour; });
}
Date NSDateCategories::dateBySettingMinute(Date date, std::int64_t minute) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.minute = minute; });
}
Date NSDateCategories::dateBySettingSecond(Date date, std::int64_t second) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.second = second; });
}
Date NSDateCategories::dateBySettingHourMinuteSecond(Date date, std::int64_t hour, std::int64_t minute,
                                                     std::int64_t second) {
    return rebuilt(date, kDateTime, [&](DateComponents& c) { c.hour = hour, c.minute = minute, c.second = second; });
}
Date NSDateCategories::dateByAddingHourMinuteSecond(Date date, std::int64_t hours, std::int64_t minutes,
                                                    std::int64_t seconds) {
    DateComponents amounts;
    // All three amounts go to the calendar in one addition; the single-unit variants below pass
    // zeros for the other two.
    amounts.hour = hours, amounts.minute = minutes, amounts.second = seconds;
    return adding(date, amounts);
}
Date NSDateCategories::dateByAddingHour(Date date, std::int64_t hours) { return dateByAddingHourMinuteSecond(date, hours, 0, 0); }
Date NSDateCategories::dateByAddingMinute(Date date, std::int64_t minutes) {
    return dateByAddingHourMinuteSecond(date, 0, minutes, 0);
}
Date NSDateCategories::dateByAddingSecond(Date date, std::int64_t seconds) {
    return dateByAddingHourMinuteSecond(date, 0, 0, seconds);
}

std::int64_t NSDateCategories::hourInYear(Date date) {
    return calendar().ordinalityOfUnitInUnitForDate(U::Hour, U::Year, date).value_or(0);
}

// Compares calendar days, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool NSDateCategories::isEqualToDay(Date date, Date other) {
    auto a = dateComponentsDate(date), b = dateComponentsDate(other);
    return a.day == b.day && a.month == b.month && a.year == b.year;
}
// The day is ignored, and so are fractions of a second: 08:30:00 on two different dates counts as
// equal.
bool NSDateCategories::isEqualToTime(Date date, Date other) {
    auto a = dateComponentsTime(date), b = dateComponentsTime(other);
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}
bool NSDateCategories::isLessDate(Date date, Date other) { return date < other; }
bool NSDateCategories::isGreaterDate(Date date, Date other) { return date > other; }
bool NSDateCategories::isLessOrEqualToDate(Date date, Date other) { return date <= other; }
bool NSDateCategories::isGreaterOrEqualToDate(Date date, Date other) { return date >= other; }

DateComponents NSDateCategories::dateComponentsWithMonthDay(std::int64_t year, std::int64_t month, std::int64_t day) {
    DateComponents c;
    c.year = year, c.month = month, c.day = day;
    return c;
}
Date NSDateCategories::dateWithYearMonthDay(std::int64_t year, std::int64_t month, std::int64_t day) {
    // There is no source date to fall back on here, so a default-constructed `Date` takes that
    // place.
    return build(dateComponentsWithMonthDay(year, month, day), Date());
}
Date NSDateCategories::dateWithYearMonthDayHourMinuteSecond(std::int64_t year, std::int64_t month, std::int64_t day,
                                                            std::int64_t hour, std::int64_t minute, std::int64_t second) {
    DateComponents c = dateComponentsWithMonthDay(year, month, day);
    c.hour = hour, c.minute = minute, c.second = second;
    return build(c, Date());
}

}  // namespace platform

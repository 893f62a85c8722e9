/*
 * Does calendar arithmetic with ICU: splits instants into fields, joins fields into instants,
 * steps and compares dates, and finds the extent and position of units. One configured ICU
 * calendar is kept as a prototype; the setters store their setting and rebuild it, and the queries
 * work on clones, so that ICU's changing fields never carry over from one call to the next. Days
 * and longer units are stepped by ICU because their lengths vary, while clock units mostly count
 * as fixed seconds. Fractions below ICU's millisecond are carried beside it and added back.
 */
#include "platform/foundation/Calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/IcuSupport.h"

namespace platform {
namespace {

using icu_support::dateFromUdate;
using icu_support::udate;

// ICU's set() and add() take 32-bit amounts. Without this test a cast would wrap: 4,294,967,297
// would quietly become 1.
bool fitsField(std::int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The ICU field that holds a unit's value and steps it in add() and
// fieldDifference(). Weeks step as weeks whichever week unit is named.
std::optional<UCalendarDateFields> steppingField(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::Era: return UCAL_ERA;
        case CalendarUnit::Year: return UCAL_YEAR;
        case CalendarUnit::YearForWeekOfYear: return UCAL_YEAR_WOY;
        case CalendarUnit::Month: return UCAL_MONTH;
        case CalendarUnit::WeekOfYear:
        case CalendarUnit::WeekOfMonth:
        case CalendarUnit::WeekdayOrdinal: return UCAL_WEEK_OF_YEAR;
        case CalendarUnit::Day:
        case CalendarUnit::Weekday:
        case CalendarUnit::DayOfYear: return UCAL_DATE;
        // Quarters and clock units have no stepping field here. Callers must treat them apart, or
        // test the result before using it.
        default: return std::nullopt;
    }
}

// Coarse to fine; units of one rank measure the same span.
int rank(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::Era: return 0;
        case CalendarUnit::Year:
        case CalendarUnit::YearForWeekOfYear: return 1;
        case CalendarUnit::Quarter: return 2;
        case CalendarUnit::Month: return 3;
        case CalendarUnit::WeekOfYear:
        case CalendarUnit::WeekOfMonth: return 4;
        case CalendarUnit::Day:
        case CalendarUnit::Weekday:
        // Ranked with the days, although steppingField moves it by whole weeks.
        case CalendarUnit::WeekdayOrdinal:
        case CalendarUnit::DayOfYear: return 5;
        case CalendarUnit::Hour: return 6;
        case CalendarUnit::Minute: return 7;
        case CalendarUnit::Second: return 8;
        case CalendarUnit::Nanosecond: return 9;
    }
    // Reached only by a value that is none of the enumerators.
    return 10;
}

// Length in seconds of the units that never vary, and 0 for the others. A day is among the others
// because a change of clocks can make it 23 or 25 hours long, so callers use the 0 to choose ICU's
// stepping instead.
double fixedLength(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::Hour: return 3600;
        case CalendarUnit::Minute: return 60;
        case CalendarUnit::Second: return 1;
        case CalendarUnit::Nanosecond: return 1e-9;
        default: return 0;
    }
}

bool isWeek(CalendarUnit unit) { return unit == CalendarUnit::WeekOfYear || unit == CalendarUnit::WeekOfMonth; }

// Clears `from` and every finer time field: UCAL_MINUTE clears minutes, seconds and milliseconds
// but keeps the hour. It relies on kTime being ordered coarse to fine; a field that is not in the
// list clears nothing.
void zeroTime(icu::Calendar& cal, UCalendarDateFields from) {
    static constexpr UCalendarDateFields kTime[] = {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};
    bool on = false;
    for (auto field : kTime) {
        on = on || field == from;
        if (on) cal.set(field, 0);
    }
}

}  // namespace

// Lets loops go over units instead of naming members. An empty result means that the field was not
// set, which differs from a set 0. leapMonth has no unit, so it can be reached neither here nor
// through setValue.
std::optional<std::int64_t> DateComponents::value(CalendarUnit unit) const {
    switch (unit) {
        case CalendarUnit::Era: return era;
        case CalendarUnit::Year: return year;
        case CalendarUnit::Month: return month;
        case CalendarUnit::Day: return day;
        case CalendarUnit::Hour: return hour;
        case CalendarUnit::Minute: return minute;
        case CalendarUnit::Second: return second;
        case CalendarUnit::Nanosecond: return nanosecond;
        case CalendarUnit::Weekday: return weekday;
        case CalendarUnit::WeekdayOrdinal: return weekdayOrdinal;
        case CalendarUnit::Quarter: return quarter;
        case CalendarUnit::WeekOfMonth: return weekOfMonth;
        case CalendarUnit::WeekOfYear: return weekOfYear;
        case CalendarUnit::YearForWeekOfYear: return yearForWeekOfYear;
        case CalendarUnit::DayOfYear: return dayOfYear;
    }
    return std::nullopt;
}

// The counterpart of value(): an empty `v` unsets the field. A new unit needs its case in both
// switches.
void DateComponents::setValue(CalendarUnit unit, std::optional<std::int64_t> v) {
    switch (unit) {
        case CalendarUnit::Era: era = v; break;
        case CalendarUnit::Year: year = v; break;
        case CalendarUnit::Month: month = v; break;
        case CalendarUnit::Day: day = v; break;
        case CalendarUnit::Hour: hour = v; break;
        case CalendarUnit::Minute: minute = v; break;
        case CalendarUnit::Second: second = v; break;
        case CalendarUnit::Nanosecond: nanosecond = v; break;
        case CalendarUnit::Weekday: weekday = v; break;
        case CalendarUnit::WeekdayOrdinal: weekdayOrdinal = v; break;
        case CalendarUnit::Quarter: quarter = v; break;
        case CalendarUnit::WeekOfMonth: weekOfMonth = v; break;
        case CalendarUnit::WeekOfYear: weekOfYear = v; break;
        case CalendarUnit::YearForWeekOfYear: yearForWeekOfYear = v; break;
        case CalendarUnit::DayOfYear: dayOfYear = v; break;
    }
}

Calendar::Calendar(Identifier identifier) : Calendar(identifier, TimeZone::device(), Locale::current()) {}

Calendar::Calendar(Identifier identifier, TimeZone zone, Locale locale)
    : identifier_(identifier), zone_(std::move(zone)), locale_(std::move(locale)) {
    // Loads the locale's week rules and builds the prototype, so no constructed calendar is
    // without one. The parameter is taken by value, so handing over the member itself passes a
    // copy.
    setLocale(locale_);
}

Calendar Calendar::current() { return Calendar(Identifier::Gregorian); }

void Calendar::setTimeZone(TimeZone zone) {
    zone_ = std::move(zone);
    // The zone lives inside the ICU calendar, so a new one has no effect until the prototype is
    // built again.
    rebuild();
}

// Also replaces the first weekday and the minimum days by those of the new locale. Custom values
// for these two must therefore be set after the locale, not before it.
void Calendar::setLocale(Locale locale) {
    locale_ = std::move(locale);
    UErrorCode status = U_ZERO_ERROR;
    // A throwaway calendar, made only to ask for the locale's week rules. When ICU cannot make it,
    // the earlier rules stay.
    std::unique_ptr<icu::Calendar> rules(icu::Calendar::createInstance(locale_.icuLocale(), status));
    if (U_SUCCESS(status) && rules) {
        firstWeekday_ = rules->getFirstDayOfWeek(status);
        minimumDaysInFirstWeek_ = rules->getMinimalDaysInFirstWeek();
    }
    rebuild();
}

void Calendar::setFirstWeekday(int weekday) {
    // Weekdays are numbered as in ICU, from 1 for Sunday to 7 for Saturday; rebuild() casts the
    // number straight to ICU's enumeration.
    if (weekday < 1 || weekday > 7) throw Exception("InvalidArgument", "first weekday must be 1 to 7");
    firstWeekday_ = weekday;
    rebuild();
}

void Calendar::setMinimumDaysInFirstWeek(int days) {
    if (days < 1 || days > 7) throw Exception("InvalidArgument", "minimum days in the first week must be 1 to 7");
    minimumDaysInFirstWeek_ = days;
    rebuild();
}

// Makes the prototype anew from the identifier, zone, locale and week rules. The member is
// replaced only at the end, so a failure throws and leaves the previous prototype in place.
void Calendar::rebuild() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = locale_.icuLocale();
    locale.setKeywordValue("calendar", identifier_ == Identifier::Chinese ? "chinese" : "gregorian", status);
    // createInstance takes ownership of the zone it is given, hence the clone; zone_ keeps its
    // own.
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(zone_.icuZone().clone(), locale, status));
    if (U_FAILURE(status) || !cal)
        throw Exception("CalendarUnavailable", "ICU calendar: " + icu_support::errorName(status));
    // Lenient, so that dateFromComponents can take values beyond a field's range and let them roll
    // over: month 13 becomes January of the next year.
    cal->setLenient(true);
    // A fresh ICU calendar starts with its locale's week rules. Without these two calls, changing
    // the zone would lose a first weekday set by the caller.
    cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday_));
    cal->setMinimalDaysInFirstWeek(static_cast<uint8_t>(minimumDaysInFirstWeek_));
    prototype_ = std::move(cal);
}

// Gives the caller its own calendar standing at `date`, to be moved freely. It throws instead of
// returning null, so callers need no test of the pointer.
std::unique_ptr<icu::Calendar> Calendar::working(Date date) const {
    std::unique_ptr<icu::Calendar> cal(prototype_->clone());
    UErrorCode status = U_ZERO_ERROR;
    // NaN and infinity are turned into an ICU error here, so that they leave by the same exception
    // as a failure of setTime.
    if (!std::isfinite(date.timeIntervalSince1970())) status = U_ILLEGAL_ARGUMENT_ERROR;
    else cal->setTime(udate(date), status);
    if (U_FAILURE(status)) throw Exception("InvalidArgument", "date " + date.description() + " is out of range");
    return cal;
}

// Fills only the fields asked for; the rest stay unset. All are read from one clone, so they
// describe the same instant in the same zone.
DateComponents Calendar::componentsFromDate(CalendarUnits units, Date date) const {
    auto cal = working(date);
    UErrorCode status = U_ZERO_ERROR;
    auto get = [&](UCalendarDateFields field) { return static_cast<std::int64_t>(cal->get(field, status)); };
    DateComponents c;
    if (units.contains(CalendarUnit::Era)) c.era = get(UCAL_ERA);
    if (units.contains(CalendarUnit::Year)) c.year = get(UCAL_YEAR);
    if (units.contains(CalendarUnit::Month)) {
        // ICU counts months from 0, the components from 1. The leap flag comes along with the
        // month, since in the Chinese calendar a leap month bears the number of the month before
        // it.
        c.month = get(UCAL_MONTH) + 1;
        c.leapMonth = get(UCAL_IS_LEAP_MONTH) != 0;
    }
    if (units.contains(CalendarUnit::Day)) c.day = get(UCAL_DATE);
    if (units.contains(CalendarUnit::Hour)) c.hour = get(UCAL_HOUR_OF_DAY);
    if (units.contains(CalendarUnit::Minute)) c.minute = get(UCAL_MINUTE);
    if (units.contains(CalendarUnit::Second)) c.second = get(UCAL_SECOND);
    if (units.contains(CalendarUnit::Nanosecond)) {
        const double belowMs = date.timeIntervalSince1970() * 1000.0 - udate(date);
        // The part below the millisecond, in nanoseconds. The clamp keeps a rounding error from
        // giving a negative value or a full 1,000,000, which belongs to the next millisecond. With
        // 12 ms in the field and 0.3456 ms left over, the result is 12,345,600.
        const auto ns = std::clamp<std::int64_t>(std::llround(belowMs * 1e6), 0, 999'999);
        c.nanosecond = get(UCAL_MILLISECOND) * 1'000'000 + ns;
    }
    if (units.contains(CalendarUnit::Weekday)) c.weekday = get(UCAL_DAY_OF_WEEK);
    if (units.contains(CalendarUnit::WeekdayOrdinal)) c.weekdayOrdinal = get(UCAL_DAY_OF_WEEK_IN_MONTH);
    // Whole-number division of the zero-based month: August is 7, 7 / 3 is 2, so the quarter is 3.
    if (units.contains(CalendarUnit::Quarter)) c.quarter = get(UCAL_MONTH) / 3 + 1;
    if (units.contains(CalendarUnit::WeekOfMonth)) c.weekOfMonth = get(UCAL_WEEK_OF_MONTH);
    if (units.contains(CalendarUnit::WeekOfYear)) c.weekOfYear = get(UCAL_WEEK_OF_YEAR);
    if (units.contains(CalendarUnit::YearForWeekOfYear)) c.yearForWeekOfYear = get(UCAL_YEAR_WOY);
    if (units.contains(CalendarUnit::DayOfYear)) c.dayOfYear = get(UCAL_DAY_OF_YEAR);
    return c;
}

// The 0 stands in only if `unit` is no enumerator, as componentsFromDate fills each named unit it
// is asked for.
std::int64_t Calendar::component(CalendarUnit unit, Date date) const {
    return componentsFromDate(unit, date).value(unit).value_or(0);
}

std::optional<Date> Calendar::dateFromComponents(const DateComponents& c) const {
    std::unique_ptr<icu::Calendar> cal(prototype_->clone());
    // The prototype carries a time of its own; clearing it keeps its fields out of the result.
    cal->clear();
    // One value too large for ICU spoils the whole date. The flag is looked at once, after all
    // fields are set.
    bool ok = true;
    auto set = [&](UCalendarDateFields field, std::int64_t v) {
        if (!fitsField(v)) ok = false;
        else cal->set(field, static_cast<int32_t>(v));
    };
    const bool chinese = identifier_ == Identifier::Chinese;

    // A Chinese year number counts within a cycle of 60, which ICU keeps as the era. Without an
    // era the cycle of the present moment is taken, so the same components can give another date
    // once the cycle turns.
    if (c.era) set(UCAL_ERA, *c.era);
    else if (chinese) set(UCAL_ERA, component(CalendarUnit::Era, Clock::now()));
    set(UCAL_YEAR, c.year.value_or(1));
    if (c.month) set(UCAL_MONTH, *c.month - 1);
    // The month number alone does not tell a leap month from the plain one, so the flag is set
    // either way.
    if (chinese) set(UCAL_IS_LEAP_MONTH, c.leapMonth.value_or(false) ? 1 : 0);
    // Only one way of naming the day is passed to ICU, the first one present in this chain,
    // because ICU resolves competing fields by which was set last. With a day given, the weekday
    // is ignored; with a week but no weekday, the week's first day is meant.
    const std::int64_t weekday = c.weekday.value_or(firstWeekday_);
    if (c.day) {
        set(UCAL_DATE, *c.day);
    } else if (c.weekOfYear) {
        set(UCAL_YEAR_WOY, c.yearForWeekOfYear.value_or(c.year.value_or(1)));
        set(UCAL_WEEK_OF_YEAR, *c.weekOfYear);
        set(UCAL_DAY_OF_WEEK, weekday);
    } else if (c.weekOfMonth) {
        set(UCAL_WEEK_OF_MONTH, *c.weekOfMonth);
        set(UCAL_DAY_OF_WEEK, weekday);
    } else if (c.weekdayOrdinal) {
        set(UCAL_DAY_OF_WEEK_IN_MONTH, *c.weekdayOrdinal);
        set(UCAL_DAY_OF_WEEK, weekday);
    } else if (c.dayOfYear) {
        set(UCAL_DAY_OF_YEAR, *c.dayOfYear);
    } else {
        set(UCAL_DATE, 1);
    }
    set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
    set(UCAL_MINUTE, c.minute.value_or(0));
    set(UCAL_SECOND, c.second.value_or(0));
    const std::int64_t ns = c.nanosecond.value_or(0);
    // Rounds down, also below zero, so that the remainder added at the end is never negative:
    // 1,500,000 ns give 1 ms and 500,000 ns, while -1 ns gives -1 ms and 999,999 ns.
    const std::int64_t ms = ns >= 0 ? ns / 1'000'000 : -((-ns + 999'999) / 1'000'000);
    set(UCAL_MILLISECOND, ms);
    if (!ok) return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    // ICU works the fields out into an instant only here, so this is where a combination it cannot
    // resolve fails.
    const UDate when = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    // A leap month that the year does not have is refused rather than moved.
    if (chinese && c.leapMonth.value_or(false) && c.month && *c.month >= 1 && *c.month <= 12 &&
        (!c.day || (*c.day >= 1 && *c.day <= 29))) {
        // Reading the fields back shows the month ICU landed in. Days above 29 are left out of
        // this test: Chinese months have 29 or 30 days, so day 30 may roll into the next month
        // although the leap month exists.
        if (cal->get(UCAL_IS_LEAP_MONTH, status) != 1 || cal->get(UCAL_MONTH, status) != *c.month - 1)
            return std::nullopt;
    }
    return dateFromUdate(when) + static_cast<double>(ns - ms * 1'000'000) / 1e9;
}

std::optional<Date> Calendar::dateByAddingComponentsToDate(const DateComponents& amounts, Date date) const {
    // Gives an empty result for a non-finite date, before working() would throw for it.
    if (!std::isfinite(date.timeIntervalSince1970())) return std::nullopt;
    auto cal = working(date);
    UErrorCode status = U_ZERO_ERROR;
    // The first failure sticks: once `status` holds an error, later steps are passed over and the
    // method returns empty.
    auto add = [&](UCalendarDateFields field, std::int64_t amount) {
        if (!fitsField(amount)) status = U_ILLEGAL_ARGUMENT_ERROR;
        else if (amount != 0 && U_SUCCESS(status)) cal->add(field, static_cast<int32_t>(amount), status);
    };
    // Coarse to fine, because ICU pins a day that the new month lacks. 30 January 2023 plus a
    // month and a day goes to 28 February and then 1 March; the day first would give 31 January
    // and then 28 February.
    static constexpr CalendarUnit kOrder[] = {
        CalendarUnit::Era,        CalendarUnit::Year,           CalendarUnit::YearForWeekOfYear,
        CalendarUnit::Month,      CalendarUnit::WeekOfYear,     CalendarUnit::WeekOfMonth,
        CalendarUnit::WeekdayOrdinal, CalendarUnit::Day,        CalendarUnit::Weekday,
        CalendarUnit::DayOfYear};
    if (amounts.quarter) add(UCAL_MONTH, *amounts.quarter * 3);
    for (CalendarUnit unit : kOrder) {
        if (unit == CalendarUnit::Month && amounts.quarter) continue;  // already stepped above
        // Dereferenced without a test, so each unit in kOrder must have a field in steppingField.
        if (auto amount = amounts.value(unit)) add(*steppingField(unit), *amount);
    }
    if (U_FAILURE(status)) return std::nullopt;
    const UDate moved = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    // Hours, minutes and seconds have fixed lengths: they move the instant.
    const double seconds = static_cast<double>(amounts.hour.value_or(0)) * 3600 +
                           static_cast<double>(amounts.minute.value_or(0)) * 60 +
                           static_cast<double>(amounts.second.value_or(0)) +
                           static_cast<double>(amounts.nanosecond.value_or(0)) / 1e9;
    // In seconds here, unlike the value of the same name in componentsFromDate. ICU's result has
    // lost this fraction, so it is added back.
    const double belowMs = date.timeIntervalSince1970() - udate(date) / 1000.0;
    return dateFromUdate(moved) + (belowMs + seconds);
}

// Goes through the general method, so pinning to the month's end, limits and failures are the same
// as there.
std::optional<Date> Calendar::dateByAddingUnitValueToDate(CalendarUnit unit, std::int64_t value, Date date) const {
    DateComponents amounts;
    amounts.setValue(unit, value);
    return dateByAddingComponentsToDate(amounts, date);
}

// Splits the distance into the units asked for, coarse to fine. A unit left out is not lost but
// counted in the finer ones that follow. When `to` lies before `from`, the parts are negative.
DateComponents Calendar::componentsFromDateToDate(CalendarUnits units, Date from, Date to) const {
    auto cal = working(from);
    working(to);  // validates `to`
    const UDate target = udate(to);
    UErrorCode status = U_ZERO_ERROR;
    DateComponents c;
    static constexpr CalendarUnit kStepped[] = {CalendarUnit::Era, CalendarUnit::Year, CalendarUnit::Month,
                                                CalendarUnit::WeekOfYear, CalendarUnit::WeekOfMonth,
                                                CalendarUnit::Day};
    // Both week units step the same field, so the first one asked for takes all the weeks and the
    // other stays unset.
    bool weeksDone = false;
    for (CalendarUnit unit : kStepped) {
        if (!units.contains(unit) || (isWeek(unit) && weeksDone)) continue;
        weeksDone = weeksDone || isWeek(unit);
        // fieldDifference also moves `cal` forward by the steps it counts, so the next unit starts
        // where this one stopped. From 15 January to 20 March, months give 2 and reach 15 March,
        // then days give 5. Another order of units would change the result.
        c.setValue(unit, cal->fieldDifference(target, *steppingField(unit), status));
    }
    // What is left is shorter than the smallest stepped unit: split it in
    // whole microseconds so that rounding never loses a second.
    const double reached = cal->getTime(status) / 1000.0 + (from.timeIntervalSince1970() - udate(from) / 1000.0);
    std::int64_t us = std::llround((to.timeIntervalSince1970() - reached) * 1e6);
    for (CalendarUnit unit : {CalendarUnit::Hour, CalendarUnit::Minute, CalendarUnit::Second}) {
        if (!units.contains(unit)) continue;
        // Whole microseconds per unit. Nanosecond must stay out of this loop: its length cast to
        // whole seconds is 0, which would be divided by.
        const auto per = static_cast<std::int64_t>(fixedLength(unit)) * 1'000'000;
        c.setValue(unit, us / per);
        // Division cuts toward zero and the remainder keeps the sign, so all parts point the same
        // way: -90 minutes become -1 hour and -30 minutes.
        us %= per;
    }
    // Whatever the units above did not take, so the value is a multiple of 1,000.
    if (units.contains(CalendarUnit::Nanosecond)) c.nanosecond = us * 1000;
    return c;
}

// Gives the first value and the number of values `smaller` can take within the `larger` around
// `date`. Pairs without a case give an empty result.
std::optional<CalendarRange> Calendar::rangeOfUnitInUnitForDate(CalendarUnit smaller, CalendarUnit larger,
                                                               Date date) const {
    auto cal = working(date);
    UErrorCode status = U_ZERO_ERROR;
    auto upTo = [&](UCalendarDateFields field, std::int64_t offset) -> std::optional<CalendarRange> {
        // The actual maximum is that of the month or year `cal` stands in: in February 2024 the
        // days give a first value of 1 and a count of 29.
        const std::int64_t max = cal->getActualMaximum(field, status);
        if (U_FAILURE(status)) return std::nullopt;
        return CalendarRange{1, max + offset};
    };
    const bool inYear = larger == CalendarUnit::Year;
    const bool inMonth = larger == CalendarUnit::Month;
    switch (smaller) {
        case CalendarUnit::Day:
            if (inMonth) return upTo(UCAL_DATE, 0);
            if (inYear) return upTo(UCAL_DAY_OF_YEAR, 0);
            if (isWeek(larger)) return CalendarRange{1, 7};
            break;
        case CalendarUnit::Weekday:
            if (isWeek(larger)) return CalendarRange{1, 7};
            break;
        case CalendarUnit::Month:
            // ICU's last month of a Gregorian year is 11, so 1 is added to make the count 12.
            if (inYear) return upTo(UCAL_MONTH, 1);
            break;
        case CalendarUnit::WeekOfYear:
            if (inYear) return upTo(UCAL_WEEK_OF_YEAR, 0);
            break;
        case CalendarUnit::WeekOfMonth:
            if (inMonth) {
                // From the week of the month's first day to the week of its last.
                cal->set(UCAL_DATE, 1);
                // Can be 0 when the days before the first full week are fewer than the minimum for
                // a first week. Weeks 0 to 4 then give a first value of 0 and a count of 5.
                const std::int64_t first = cal->get(UCAL_WEEK_OF_MONTH, status);
                cal->set(UCAL_DATE, cal->getActualMaximum(UCAL_DATE, status));
                const std::int64_t last = cal->get(UCAL_WEEK_OF_MONTH, status);
                if (U_FAILURE(status)) return std::nullopt;
                return CalendarRange{first, last - first + 1};
            }
            break;
        case CalendarUnit::Hour:
            // The nominal hours of a day, also on days when the clocks change.
            if (larger == CalendarUnit::Day) return CalendarRange{0, 24};
            break;
        case CalendarUnit::Minute:
            if (larger == CalendarUnit::Hour) return CalendarRange{0, 60};
            break;
        case CalendarUnit::Second:
            if (larger == CalendarUnit::Minute) return CalendarRange{0, 60};
            break;
        default: break;
    }
    return std::nullopt;
}

std::optional<std::int64_t> Calendar::ordinalityOfUnitInUnitForDate(CalendarUnit smaller, CalendarUnit larger,
                                                                    Date date) const {
    // Only a finer unit has a position in a coarser one; units of equal rank are refused as well.
    if (rank(smaller) <= rank(larger)) return std::nullopt;
    if (smaller == CalendarUnit::WeekdayOrdinal && larger == CalendarUnit::Month)
        return component(CalendarUnit::WeekdayOrdinal, date);
    auto start = startOfUnitForDate(larger, date);
    if (!start) return std::nullopt;
    // Counts from the start of the week that holds the larger unit's first day. If a month begins
    // on Wednesday and weeks on Sunday, the 5th is in week 2; counted from the 1st, only four days
    // would have passed and it would still be in week 1.
    if (isWeek(smaller)) start = startOfUnitForDate(CalendarUnit::WeekOfYear, *start);
    if (const double length = fixedLength(smaller); length > 0) {
        // Positions start at 1: 13:30 is 13.5 hours after midnight, so it lies in hour 14. The
        // small addend keeps a quotient that rounding left just under a whole number from counting
        // one too few.
        return static_cast<std::int64_t>(std::floor((date - *start) / length + 1e-9)) + 1;
    }
    auto field = steppingField(smaller);
    if (!field) return std::nullopt;
    auto cal = working(*start);
    UErrorCode status = U_ZERO_ERROR;
    const std::int64_t steps = cal->fieldDifference(udate(date), *field, status);
    if (U_FAILURE(status)) return std::nullopt;
    // Whole steps already passed, plus the one under way: 1 March 2023 is 59 days after 1 January,
    // so it is day 60 of its year.
    return steps + 1;
}

// Moves a calendar back to the unit's first moment, then steps it by one unit to find the end.
// Era, quarter, week-based year and nanosecond have no case and give an empty result.
std::optional<DateInterval> Calendar::dateIntervalOfUnitForDate(CalendarUnit unit, Date date) const {
    auto cal = working(date);
    UErrorCode status = U_ZERO_ERROR;
    UCalendarDateFields step;
    switch (unit) {
        case CalendarUnit::Year:
            cal->set(UCAL_DAY_OF_YEAR, 1);
            zeroTime(*cal, UCAL_HOUR_OF_DAY);
            step = UCAL_YEAR;
            break;
        case CalendarUnit::Month:
            cal->set(UCAL_DATE, 1);
            zeroTime(*cal, UCAL_HOUR_OF_DAY);
            step = UCAL_MONTH;
            break;
        case CalendarUnit::WeekOfYear:
        case CalendarUnit::WeekOfMonth: {
            const int weekday = cal->get(UCAL_DAY_OF_WEEK, status);
            zeroTime(*cal, UCAL_HOUR_OF_DAY);
            // Days back to the week's first day; the added 7 keeps the remainder from going
            // negative. With weeks from Monday (2), Wednesday (4) goes back 2 days and Sunday (1)
            // goes back 6.
            cal->add(UCAL_DATE, -((weekday - firstWeekday_ + 7) % 7), status);
            step = UCAL_WEEK_OF_YEAR;
            break;
        }
        case CalendarUnit::Day:
        case CalendarUnit::Weekday:
        case CalendarUnit::WeekdayOrdinal:
        case CalendarUnit::DayOfYear:
            zeroTime(*cal, UCAL_HOUR_OF_DAY);
            step = UCAL_DATE;
            break;
        case CalendarUnit::Hour:
            zeroTime(*cal, UCAL_MINUTE);
            step = UCAL_HOUR_OF_DAY;
            break;
        case CalendarUnit::Minute:
            zeroTime(*cal, UCAL_SECOND);
            step = UCAL_MINUTE;
            break;
        case CalendarUnit::Second:
            zeroTime(*cal, UCAL_MILLISECOND);
            step = UCAL_SECOND;
            break;
        default: return std::nullopt;
    }
    const UDate start = cal->getTime(status);
    // The end is found by stepping the calendar, not by adding a fixed length, so a day on which
    // the clocks go forward an hour lasts 82,800 seconds.
    cal->add(step, 1, status);
    const UDate end = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return DateInterval{dateFromUdate(start), (end - start) / 1000.0};
}

std::optional<Date> Calendar::startOfUnitForDate(CalendarUnit unit, Date date) const {
    auto interval = dateIntervalOfUnitForDate(unit, date);
    if (!interval) return std::nullopt;
    return interval->start;
}

Date Calendar::startOfDayForDate(Date date) const { return *startOfUnitForDate(CalendarUnit::Day, date); }

bool Calendar::isDateInSameDayAsDate(Date a, Date b) const {
    // The era is needed because year numbers repeat: Gregorian year 1 exists in both eras, and
    // Chinese years start again with each cycle.
    const CalendarUnits day = CalendarUnit::Era | CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day;
    return componentsFromDate(day, a) == componentsFromDate(day, b);
}

}  // namespace platform

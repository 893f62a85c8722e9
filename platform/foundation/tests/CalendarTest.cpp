/*
 * Exercises Calendar in its Gregorian and Chinese forms: taking dates apart, building them, moving
 * them by units, and measuring ranges, ordinals and differences. Most tests build a date with at()
 * from wall-clock fields, run one calendar operation and compare the result as text from show() or
 * field by field. Both helpers work in the calendar's own zone, Shanghai unless a test passes
 * another, so the machine's zone should not matter; two tests override it to make sure.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/foundation/tests/ShanghaiTimeZone.h"

using namespace platform;
using platform::testing::ScopedTimeZoneEnvironment;

namespace {

using platform::testing::shanghai;

Calendar gregorian(const TimeZone& zone = shanghai()) {
    return Calendar(Calendar::Identifier::Gregorian, zone, Locale("zh_CN"));
}

Calendar lunar() { return Calendar(Calendar::Identifier::Chinese, shanghai(), Locale("zh_CN")); }

// A wall-clock time in the calendar's zone.
Date at(const Calendar& calendar, int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    DateComponents c;
    c.year = y, c.month = m, c.day = d, c.hour = h, c.minute = mi, c.second = s;
    // value() throws when the fields name no date, so a bad case fails its test at once instead of
    // comparing a meaningless date.
    return calendar.dateFromComponents(c).value();
}

std::string show(const Calendar& calendar, Date date) {
    return DateFormatter("yyyy-MM-dd HH:mm:ss", calendar.timeZone()).stringFromDate(date);
}

// A Chinese year is numbered within a sixty-year cycle, so the year needs its era: 2017 is mostly
// year 34 of cycle 78.
constexpr CalendarUnits kLunarDay = CalendarUnit::Era | CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day;

}  // namespace

TEST(Calendar, LunarCalendarPutsTwentyThirdOfJuly2017OnTheFirstDayOfALeapSixthMonth) {
    // A machine zone far from the calendars' own would expose a calendar that used it: midnight of
    // 23 July in Shanghai is still noon of the 22nd in New York.
    ScopedTimeZoneEnvironment machine("America/New_York");
    const auto cal = lunar();
    struct Case {
        int y, m, d;
        std::int64_t month, day;
        bool leap;
    };
    // The month number stays 6 from 22 to 23 July; the day starts again at 1 and the leap flag
    // tells the two months apart.
    const std::vector<Case> cases = {
        {2017, 7, 22, 6, 29, false},  // the last day of the ordinary sixth month
        {2017, 7, 23, 6, 1, true},
        {2017, 7, 24, 6, 2, true},
        {2017, 1, 28, 1, 1, false},   // lunar new year
        {2017, 8, 22, 7, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.d));
        // One minute before midnight, so the lunar day has to last to the end of the Gregorian
        // one.
        const auto parts = cal.componentsFromDate(kLunarDay, at(gregorian(), c.y, c.m, c.d, 23, 59));
        EXPECT_EQ(parts.era, 78);
        EXPECT_EQ(parts.year, 34);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
        EXPECT_EQ(parts.leapMonth, c.leap);
    }

    DateComponents leapSixth;
    leapSixth.era = 78, leapSixth.year = 34, leapSixth.month = 6, leapSixth.day = 1, leapSixth.leapMonth = true;
    EXPECT_EQ(cal.dateFromComponents(leapSixth), at(gregorian(), 2017, 7, 23));
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(CalendarUnit::Day, CalendarUnit::Month, at(gregorian(), 2017, 7, 23)),
              (CalendarRange{1, 29}));
    EXPECT_EQ(cal.ordinalityOfUnitInUnitForDate(CalendarUnit::Month, CalendarUnit::Year, at(gregorian(), 2017, 7, 23)),
              7);  // the leap month counts
    leapSixth.year = 33;  // 2016 has no leap month
    // The result is empty; the calendar does not settle for the ordinary sixth month.
    EXPECT_FALSE(cal.dateFromComponents(leapSixth));
}

TEST(Calendar, AddingAMonthToTheThirtyFirstOfJanuaryGivesTheLastDayOfFebruary) {
    const auto cal = gregorian();
    struct Case {
        int year;
        DateComponents amounts;
        const char* expected;
    };
    DateComponents month;
    month.month = 1;
    DateComponents monthAndDay = month;
    monthAndDay.day = 1;
    DateComponents year;
    year.year = 1;
    // A month after 31 January would be 31 February, so the day is pulled back to the month's
    // last: the 29th in 2016, the 28th in 2017. With a day added as well, 2017 gives 28 February
    // and then 1 March. The time of day is kept throughout.
    const std::vector<Case> cases = {
        {2016, month, "2016-02-29 10:30:00"},
        {2017, month, "2017-02-28 10:30:00"},
        {2017, monthAndDay, "2017-03-01 10:30:00"},
        {2016, year, "2017-01-31 10:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto moved = cal.dateByAddingComponentsToDate(c.amounts, at(cal, c.year, 1, 31, 10, 30));
        ASSERT_TRUE(moved);
        EXPECT_EQ(show(cal, *moved), c.expected);
    }
    // The same pulling back applies when moving backwards, from 31 March to 29 February.
    EXPECT_EQ(show(cal, *cal.dateByAddingUnitValueToDate(CalendarUnit::Month, -1, at(cal, 2016, 3, 31))),
              "2016-02-29 00:00:00");
    // Amounts may exceed their field or be negative: 23:00 on 31 December plus 25 hours is
    // midnight of 2 January, a minute less is 23:59 on the 1st, and 30 seconds complete it.
    DateComponents time;
    time.hour = 25, time.minute = -1, time.second = 30;
    EXPECT_EQ(show(cal, *cal.dateByAddingComponentsToDate(time, at(cal, 2016, 12, 31, 23))), "2017-01-01 23:59:30");
}

TEST(Calendar, WeeksFollowTheFirstWeekday) {
    struct Case {
        int firstWeekday;
        int day;  // of December 2016: the 14th is a Wednesday, the 18th a Sunday
        const char* weekStart;
        std::int64_t dayInWeek, weekOfMonth;
    };
    // December 2016 began on a Thursday. With Sunday first, its weeks start on the 4th, 11th and
    // 18th, so the 18th opens week 4; with Monday first, they start on the 5th and 12th, so the
    // same Sunday closes week 3.
    const std::vector<Case> cases = {
        {1, 14, "2016-12-11 00:00:00", 4, 3},
        {1, 18, "2016-12-18 00:00:00", 1, 4},
        {2, 14, "2016-12-12 00:00:00", 3, 3},
        {2, 18, "2016-12-12 00:00:00", 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstWeekday) + " " + std::to_string(c.day));
        auto cal = gregorian();
        cal.setFirstWeekday(c.firstWeekday);
        const Date date = at(cal, 2016, 12, c.day, 15, 45);
        EXPECT_EQ(show(cal, *cal.startOfUnitForDate(CalendarUnit::WeekOfYear, date)), c.weekStart);
        // The ordinal counts from the chosen first weekday, unlike the Weekday component below,
        // whose numbers are fixed.
        EXPECT_EQ(cal.ordinalityOfUnitInUnitForDate(CalendarUnit::Weekday, CalendarUnit::WeekOfMonth, date),
                  c.dayInWeek);
        EXPECT_EQ(cal.component(CalendarUnit::WeekOfMonth, date), c.weekOfMonth);
        EXPECT_EQ(cal.component(CalendarUnit::Weekday, date), c.day == 14 ? 4 : 1);  // 1 is Sunday either way
        EXPECT_EQ(cal.dateIntervalOfUnitForDate(CalendarUnit::WeekOfYear, date)->duration, 7 * 86400.0);
    }

    // ISO weeks: Monday first, four days in the first week.
    auto iso = gregorian();
    // 1 January 2017 was a Sunday, so its Monday-based week has just one day in 2017, short of the
    // four required. That week remains week 52 of 2016, and week 1 of 2017 starts on Monday 2
    // January.
    iso.setFirstWeekday(2);
    iso.setMinimumDaysInFirstWeek(4);
    DateComponents week;
    week.yearForWeekOfYear = 2017, week.weekOfYear = 1, week.weekday = 2;
    EXPECT_EQ(show(iso, *iso.dateFromComponents(week)), "2017-01-02 00:00:00");
    // Such a week number needs yearForWeekOfYear beside it: the calendar year of this date is
    // 2017, but its week belongs to 2016.
    const auto sunday = iso.componentsFromDate(CalendarUnit::WeekOfYear | CalendarUnit::YearForWeekOfYear,
                                               at(iso, 2017, 1, 1));
    EXPECT_EQ(sunday.weekOfYear, 52);
    EXPECT_EQ(sunday.yearForWeekOfYear, 2016);

    auto cal = gregorian();
    // Weekdays run from 1 to 7; the values just outside either end raise.
    EXPECT_THROW(cal.setFirstWeekday(0), Exception);
    EXPECT_THROW(cal.setFirstWeekday(8), Exception);
}

TEST(Calendar, OutOfRangeFieldsCarryOver) {
    const auto cal = gregorian();
    struct Case {
        int y, m, d, h;
        const char* expected;
    };
    // Each overflow moves the next larger field: month 13 of 2015 is January 2016, 32 January is 1
    // February, and hour 24 of 31 December is the new year's midnight.
    const std::vector<Case> cases = {
        {2016, 3, 0, 0, "2016-02-29 00:00:00"},  // day 0: the month's eve
        {2015, 13, 1, 0, "2016-01-01 00:00:00"},
        {2016, 1, 32, 0, "2016-02-01 00:00:00"},
        {2016, 12, 31, 24, "2017-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(show(cal, at(cal, c.y, c.m, c.d, c.h)), c.expected);
    }
    DateComponents huge;
    // About 1.1 million million years: too far for a date, so the result must be empty, not a
    // wrapped-round one.
    huge.year = 1LL << 40;
    EXPECT_FALSE(cal.dateFromComponents(huge));
}

TEST(Calendar, ComponentsRangesAndOrdinals) {
    ScopedTimeZoneEnvironment machine("UTC");
    const auto cal = gregorian();
    // A quarter of a second is exact in binary, so the nanoseconds can be compared without a
    // tolerance.
    const Date date = at(cal, 2016, 12, 31, 9, 5, 3) + 0.25;
    // Sets every bit, including those that stand for no unit, which must do no harm.
    const auto all = cal.componentsFromDate(CalendarUnits(~0ULL), date);
    EXPECT_EQ(all.era, 1);
    EXPECT_EQ(all.year, 2016);
    EXPECT_EQ(all.month, 12);
    EXPECT_EQ(all.day, 31);
    EXPECT_EQ(all.hour, 9);
    EXPECT_EQ(all.minute, 5);
    EXPECT_EQ(all.second, 3);
    EXPECT_EQ(all.nanosecond, 250'000'000);
    EXPECT_EQ(all.weekday, 7);
    // The 31st is the fifth Saturday of the month, after the 3rd, 10th, 17th and 24th.
    EXPECT_EQ(all.weekdayOrdinal, 5);
    EXPECT_EQ(all.quarter, 4);
    EXPECT_EQ(all.dayOfYear, 366);
    EXPECT_EQ(all.leapMonth, false);
    // The phone's unit flags (year, month, day) mean the same here.
    const auto date3 = cal.componentsFromDate(CalendarUnits(28), date);
    // 28 is 4 + 8 + 16, three flags, and fields that were not asked for stay empty.
    EXPECT_TRUE(date3.year && date3.month && date3.day && !date3.hour && !date3.weekday);

    using U = CalendarUnit;
    // A range holds the first value and how many there are, not the last value: hours are {0, 24},
    // meaning 0 to 23.
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(U::Day, U::Month, at(cal, 2016, 2, 15)), (CalendarRange{1, 29}));
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(U::Day, U::Month, at(cal, 2017, 2, 15)), (CalendarRange{1, 28}));
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(U::Day, U::Month, at(cal, 2017, 4, 1)), (CalendarRange{1, 30}));
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(U::Day, U::Year, date), (CalendarRange{1, 366}));
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(U::Month, U::Year, date), (CalendarRange{1, 12}));
    EXPECT_EQ(cal.rangeOfUnitInUnitForDate(U::Hour, U::Day, date), (CalendarRange{0, 24}));
    // A larger unit has no range within a smaller one, so nothing comes back; the ordinal further
    // down behaves alike.
    EXPECT_FALSE(cal.rangeOfUnitInUnitForDate(U::Year, U::Day, date));

    EXPECT_EQ(cal.ordinalityOfUnitInUnitForDate(U::Day, U::Year, date), 366);
    // Ordinals count from 1 and include the unit under way: half past midnight on 1 January lies
    // in the first hour, and midnight of the 2nd opens the 25th.
    EXPECT_EQ(cal.ordinalityOfUnitInUnitForDate(U::Hour, U::Year, at(cal, 2016, 1, 1, 0, 30)), 1);
    EXPECT_EQ(cal.ordinalityOfUnitInUnitForDate(U::Hour, U::Year, at(cal, 2016, 1, 2)), 25);
    EXPECT_EQ(cal.ordinalityOfUnitInUnitForDate(U::Day, U::Month, date), 31);
    EXPECT_FALSE(cal.ordinalityOfUnitInUnitForDate(U::Year, U::Month, date));
}

TEST(Calendar, StartsOfUnitsAndDaylightSavingDays) {
    const auto cal = gregorian();
    const Date date = at(cal, 2016, 2, 15, 17, 20, 30) + 0.5;
    EXPECT_EQ(show(cal, cal.startOfDayForDate(date)), "2016-02-15 00:00:00");
    EXPECT_EQ(show(cal, *cal.startOfUnitForDate(CalendarUnit::Month, date)), "2016-02-01 00:00:00");
    EXPECT_EQ(show(cal, *cal.startOfUnitForDate(CalendarUnit::Year, date)), "2016-01-01 00:00:00");
    // Compares dates, not text, because show() prints no fractions and would hide a half second
    // left over.
    EXPECT_EQ(*cal.startOfUnitForDate(CalendarUnit::Hour, date), at(cal, 2016, 2, 15, 17));
    EXPECT_EQ(cal.dateIntervalOfUnitForDate(CalendarUnit::Month, date)->duration, 29 * 86400.0);
    EXPECT_TRUE(cal.isDateInSameDayAsDate(at(cal, 2016, 2, 15, 8), at(cal, 2016, 2, 15, 23, 59)));
    EXPECT_FALSE(cal.isDateInSameDayAsDate(at(cal, 2016, 2, 15, 23, 59), at(cal, 2016, 2, 16)));

    // Clocks in New York went from 02:00 to 03:00 on 13 March 2016.
    const auto ny = gregorian(*TimeZone::named("America/New_York"));
    const auto spring = ny.dateIntervalOfUnitForDate(CalendarUnit::Day, at(ny, 2016, 3, 13, 12));
    // Midnight comes before the clocks change, so it is still five hours behind UTC; the day then
    // loses an hour and lasts 23.
    EXPECT_EQ(spring->start, Date::fromTimeIntervalSince1970(1457845200));  // 05:00 UTC
    EXPECT_EQ(spring->duration, 23 * 3600.0);
    // A day is added on the calendar, not as 86400 seconds: noon stays noon although just 23 hours
    // pass. Adding seconds would give 13:00.
    EXPECT_EQ(show(ny, *ny.dateByAddingUnitValueToDate(CalendarUnit::Day, 1, at(ny, 2016, 3, 12, 12))),
              "2016-03-13 12:00:00");
}

TEST(Calendar, DifferenceBetweenDates) {
    const auto cal = gregorian();
    const CalendarUnits monthsDays = CalendarUnit::Month | CalendarUnit::Day;
    // The larger unit is taken first: 31 January plus a month is 29 February, and one more day
    // reaches 1 March. Backwards, 1 March less a month is 1 February, and a day less is 31
    // January, so both fields are negative.
    const auto forward = cal.componentsFromDateToDate(monthsDays, at(cal, 2016, 1, 31), at(cal, 2016, 3, 1));
    EXPECT_EQ(forward.month, 1);
    EXPECT_EQ(forward.day, 1);
    const auto back = cal.componentsFromDateToDate(monthsDays, at(cal, 2016, 3, 1), at(cal, 2016, 1, 31));
    EXPECT_EQ(back.month, -1);
    EXPECT_EQ(back.day, -1);

    // Only whole days count: 366 days from 23:00 would end at 23:00, past the 22:00 given.
    const auto days = cal.componentsFromDateToDate(CalendarUnit::Day, at(cal, 2016, 1, 1, 23), at(cal, 2017, 1, 1, 22));
    EXPECT_EQ(days.day, 365);  // an hour short of 366

    // Days are not asked for, so the largest unit present takes them in and the hours go past 24.
    const CalendarUnits clock = CalendarUnit::Hour | CalendarUnit::Minute | CalendarUnit::Second |
                                CalendarUnit::Nanosecond;
    const auto time = cal.componentsFromDateToDate(clock, at(cal, 2016, 12, 14, 9, 5, 3),
                                                   at(cal, 2016, 12, 15, 10, 7, 8) + 0.5);
    EXPECT_EQ(time.hour, 25);
    EXPECT_EQ(time.minute, 2);
    EXPECT_EQ(time.second, 5);
    EXPECT_EQ(time.nanosecond, 500'000'000);

    // Nineteen days are two weeks and five days; the days are what the weeks leave over, not the
    // total.
    const auto weeks = cal.componentsFromDateToDate(CalendarUnit::WeekOfYear | CalendarUnit::Day,
                                                    at(cal, 2016, 12, 1), at(cal, 2016, 12, 20));
    EXPECT_EQ(weeks.weekOfYear, 2);
    EXPECT_EQ(weeks.day, 5);
}

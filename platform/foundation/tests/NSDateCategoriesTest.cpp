/*
 * Checks date arithmetic by reading a date from text, applying one function and comparing the
 * result as text again. The tests run in a fixture that pins the time zone, so day borders do not
 * depend on the machine. The week test also switches the locale, because the first day of the week
 * follows from it.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NSDateCategories.h"
#include "platform/foundation/tests/ScopedOverrides.h"

using namespace platform;
using D = NSDateCategories;

namespace {

// Ends at whole seconds, so comparisons through text do not see fractions.
constexpr const char* kFormat = "yyyy-MM-dd HH:mm:ss";

// The result is taken without a check, so texts passed here must match kFormat.
Date at(const std::string& text) { return DateFormatter(kFormat).dateFromString(text).value(); }
std::string text(Date date) { return DateFormatter(kFormat).stringFromDate(date); }

class DateCategories : public ::testing::Test {
protected:
    // As a member it is set before the test body runs and undone after it.
    platform::testing::ScopedSetting zone_{"device.time_zone", "Asia/Shanghai"};
};

TEST_F(DateCategories, MonthAndYearEdgesAndSteps) {
    struct Case {
        Date result;
        const char* expected;
    };
    // Month and year ends are midnight at the start of the last day, not its last second. Steps by
    // month or year keep the time and fall back to the last valid day: 31 January plus a month is
    // 29 February 2016. Setting a day runs over instead: day 31 in April becomes 1 May, and 30
    // February 2016 becomes 1 March. Yesterday and tomorrow drop the time.
    const Case cases[] = {
        {D::dateMonthEnd(at("2016-02-10 12:00:00")), "2016-02-29 00:00:00"},
        {D::dateMonthStart(at("2016-02-10 12:00:00")), "2016-02-01 00:00:00"},
        {D::dateYearEnd(at("2015-06-01 12:00:00")), "2015-12-31 00:00:00"},
        {D::dateYearStart(at("2015-06-01 12:00:00")), "2015-01-01 00:00:00"},
        {D::dateByAddingMonth(at("2016-01-31 09:30:00"), 1), "2016-02-29 09:30:00"},
        {D::dateMonthAhead(at("2015-01-31 09:30:00")), "2015-02-28 09:30:00"},
        {D::dateYearAgo(at("2016-02-29 09:30:00")), "2015-02-28 09:30:00"},
        {D::dateYesterday(at("2016-03-01 09:30:00")), "2016-02-29 00:00:00"},
        {D::dateTomorrow(at("2016-12-31 23:30:00")), "2017-01-01 00:00:00"},
        {D::dateBySettingDay(at("2016-04-10 09:30:00"), 31), "2016-05-01 09:30:00"},
        {D::dateBySettingHourMinuteSecond(at("2016-04-10 09:30:00"), 23, 59, 58), "2016-04-10 23:59:58"},
        {D::dateByAddingHourMinuteSecond(at("2016-04-10 23:30:00"), 1, 45, 5), "2016-04-11 01:15:05"},
        {D::dateWithYearMonthDay(2016, 2, 30), "2016-03-01 00:00:00"},
        {D::dateWithYearMonthDayHourMinuteSecond(2016, 3, 10, 8, 5, 9), "2016-03-10 08:05:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.result), c.expected);
    EXPECT_EQ(D::daysInMonth(at("2016-04-15 00:00:00")), 30);
    // Counted from 1 in a leap year: 31 + 29 + 1 = 61.
    EXPECT_EQ(D::dayInYear(at("2016-03-01 00:00:00")), 61);
    // Hours count from 1 too, so half past midnight on 1 January is in hour 1.
    EXPECT_EQ(D::hourInYear(at("2016-01-01 00:30:00")), 1);
    EXPECT_EQ(D::month(at("2016-04-15 00:00:00")), 4);
}

TEST_F(DateCategories, WeeksFollowTheCalendarsFirstWeekday) {
    Date wednesday = at("2016-03-09 10:20:30");
    Date sunday = at("2016-03-13 10:20:30");
    {
        platform::testing::ScopedSetting sundayFirst("device.locale", "en_US");
        // Weekdays are numbered from Sunday = 1, which makes Wednesday 4 below. Without this first
        // weekday the expected dates would mean nothing, so the test stops here.
        ASSERT_EQ(Calendar::current().firstWeekday(), 1);
        EXPECT_EQ(D::weekday(wednesday), 4);
        EXPECT_EQ(text(D::dateWeekStart(wednesday)), "2016-03-06 00:00:00");
        EXPECT_EQ(text(D::dateWeekEnd(wednesday)), "2016-03-12 00:00:00");
        EXPECT_EQ(text(D::dateWeekStart(sunday)), "2016-03-13 00:00:00");
        // Weekday 2 is Monday of the same week, 6 to 12 March, so the date moves back two days and
        // keeps its time.
        EXPECT_EQ(text(D::dateBySettingWeekday(wednesday, 2)), "2016-03-07 10:20:30");
    }
    {
        platform::testing::ScopedSetting mondayFirst("device.locale", "de_DE");
        ASSERT_EQ(Calendar::current().firstWeekday(), 2);
        // The same Wednesday now belongs to the week of 7 to 13 March.
        EXPECT_EQ(text(D::dateWeekStart(wednesday)), "2016-03-07 00:00:00");
        EXPECT_EQ(text(D::dateWeekEnd(wednesday)), "2016-03-13 00:00:00");
        // A Sunday ends a Monday-first week.
        EXPECT_EQ(text(D::dateWeekStart(sunday)), "2016-03-07 00:00:00");
        EXPECT_EQ(text(D::dateWeekEnd(sunday)), "2016-03-13 00:00:00");
        EXPECT_EQ(text(D::dateWeekAhead(wednesday)), "2016-03-16 10:20:30");
        // The target is given relative to the current week number, so the test does not depend on
        // how weeks are numbered: 9 + 14 = 23 March.
        Date moved = D::dateBySettingWeekOfYear(wednesday, D::weekOfYear(wednesday) + 2);
        EXPECT_EQ(text(moved), "2016-03-23 10:20:30");
        EXPECT_EQ(text(D::dateBySettingWeekOfMonth(wednesday, D::weekOfMonth(wednesday) - 1)), "2016-03-02 10:20:30");
    }
}

TEST_F(DateCategories, Comparisons) {
    Date a = at("2016-03-10 08:00:00");
    EXPECT_TRUE(D::isLessOrEqualToDate(a, a));
    EXPECT_TRUE(D::isGreaterOrEqualToDate(a, a));
    EXPECT_FALSE(D::isLessDate(a, a));
    EXPECT_FALSE(D::isGreaterDate(a, a));
    EXPECT_TRUE(D::isLessDate(a, a + 1));
    EXPECT_TRUE(D::isEqualToDay(a, at("2016-03-10 23:59:59")));
    // Same day and month in another year: the year counts as part of the day.
    EXPECT_FALSE(D::isEqualToDay(a, at("2015-03-10 08:00:00")));
    // Compares the time of day alone, so dates years apart are equal here.
    EXPECT_TRUE(D::isEqualToTime(a, at("2011-01-01 08:00:00")));
}

}  // namespace

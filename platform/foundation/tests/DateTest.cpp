/*
 * Checks how instants turn into text and back, how the clock can be held still and moved, and what
 * offsets zones report. The tests lean on one instant, kWednesday, which reads 09:05:03 in
 * Shanghai and 01:05:03 in UTC, so work done in the wrong zone shows as a wrong hour. The
 * formatter tests override the machine's zone and the device setting separately, which tells apart
 * the zone passed in, the device's and the machine's.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/foundation/tests/ShanghaiTimeZone.h"

using namespace platform;
using platform::testing::ScopedSetting;
using platform::testing::ScopedTimeZoneEnvironment;

namespace {

using platform::testing::shanghai;

// 2016-12-14 09:05:03 in Shanghai.
constexpr Date kWednesday = Date::fromTimeIntervalSince1970(1481677503);

}  // namespace

TEST(DateFormatter, WritesTheLocalWallClockTimeWhateverTheDeviceAndMachineZones) {
    // Los Angeles is 16 hours behind Shanghai in December, so a calendar or formatter that fell
    // back to the machine's zone would miss both the instant and the text.
    ScopedTimeZoneEnvironment machine("America/Los_Angeles");
    for (const char* device : {"", "America/New_York", "Asia/Shanghai", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(device);
        ScopedSetting zone("device.time_zone", device);
        Calendar calendar(Calendar::Identifier::Gregorian, shanghai());
        DateComponents c;
        c.year = 2016, c.month = 12, c.day = 14, c.hour = 9, c.minute = 5, c.second = 3;
        const auto date = calendar.dateFromComponents(c);
        ASSERT_TRUE(date);
        EXPECT_EQ(*date, kWednesday);
        EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss", shanghai()).stringFromDate(*date), "2016-12-14 09:05:03");
    }
}

TEST(DateFormatter, WorksInTheDeviceZoneByDefault) {
    ScopedTimeZoneEnvironment machine("Europe/London");
    {
        ScopedSetting zone("device.time_zone", "Asia/Shanghai");
        EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(kWednesday), "2016-12-14 09:05:03");
    }
    {
        ScopedSetting zone("device.time_zone", "");  // the machine's zone
        // London keeps GMT in December, hence eight hours less than the Shanghai reading of the
        // same instant.
        EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(kWednesday), "2016-12-14 01:05:03");
    }
    {
        ScopedSetting zone("device.time_zone", "Nowhere/Atlantis");  // logged, machine's zone
        EXPECT_EQ(TimeZone::device().name(), "Europe/London");
    }
}

TEST(DateFormatter, PatternsAndLocales) {
    struct Case {
        const char* pattern;
        const char* locale;
        const char* expected;
    };
    // HH pads to 09 where a single H or h gives 9, and characters such as 月 pass through as they
    // are. The locale picks the language of names: EEEE is 星期三 or Wednesday for the same instant.
    const std::vector<Case> cases = {
        {"yyyyMMdd", "zh_CN", "20161214"},
        {"yyyyMMddHHmmss", "zh_CN", "20161214090503"},
        {"MM月dd日", "zh_CN", "12月14日"},
        {"EEEE", "zh_CN", "星期三"},
        {"EEEE", "en_US", "Wednesday"},
        {"MMM d, h:mm a", "en_US_POSIX", "Dec 14, 9:05 AM"},
        {"H:mm", "zh_CN", "9:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.locale);
        DateFormatter formatter(c.pattern, shanghai(), Locale(c.locale));
        EXPECT_EQ(formatter.stringFromDate(kWednesday), c.expected);
    }
    // Both setters run after construction and have to show in the next text: 09:05 in Shanghai
    // becomes 01:05 in UTC, without the date of the first pattern.
    DateFormatter changed("yyyy-MM-dd HH:mm", shanghai());
    changed.setTimeZone(TimeZone::utc());
    changed.setDateFormat("HH:mm");
    EXPECT_EQ(changed.stringFromDate(kWednesday), "01:05");
}

TEST(DateFormatter, ParsesWhatItWritesAndOnlyThat) {
    const Date withMillis = kWednesday + 0.25;
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "yyyy-MM-dd HH:mm:ss.SSS"}) {
        SCOPED_TRACE(pattern);
        DateFormatter formatter(pattern, shanghai());
        const auto parsed = formatter.dateFromString(formatter.stringFromDate(withMillis));
        ASSERT_TRUE(parsed);
        // Texts are compared, not dates: the two patterns without SSS drop the quarter second, so
        // their parsed date cannot equal withMillis.
        EXPECT_EQ(formatter.stringFromDate(*parsed), formatter.stringFromDate(withMillis));
    }
    EXPECT_EQ(DateFormatter("yyyyMMdd", shanghai()).dateFromString("20161214"),
              Date::fromTimeIntervalSince1970(1481644800));  // midnight in Shanghai

    DateFormatter strict("yyyy-MM-dd HH:mm:ss", shanghai());
    // Refused are an empty text, missing or trailing parts, month 13, 30 February, hour 25 and
    // bytes that are not UTF-8. A beginning that parses is not enough; the whole text has to fit
    // the pattern.
    for (const char* bad : {"", "abc", "2016-12-14", "2016-12-14 09:05:03 extra", "2016-13-01 00:00:00",
                            "2016-02-30 10:00:00", "2016-12-14 25:00:00", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(strict.dateFromString(bad));
    }
    DateFormatter lenient = strict;
    lenient.setLenient(true);
    // 2016 is a leap year, so 30 February is one day past the 29th and rolls over to 1 March.
    EXPECT_EQ(lenient.dateFromString("2016-02-30 10:00:00"), strict.dateFromString("2016-03-01 10:00:00"));
}

TEST(Clock, CanBeStoppedMovedAndReleased) {
    // The stopped time is held behind static calls and not by an object of this test, so it stays
    // until release(). The checks in between are EXPECTs, which do not return early and skip it.
    Clock::setNow(kWednesday);
    EXPECT_TRUE(Clock::isStopped());
    EXPECT_EQ(Date::now(), kWednesday);
    Clock::advance(1.5);
    EXPECT_EQ(Date::now(), kWednesday + 1.5);
    // The interval runs from now to the date, so a date in the past is negative. The exact figure
    // holds because the clock stands still.
    EXPECT_DOUBLE_EQ(kWednesday.timeIntervalSinceNow(), -1.5);
    Clock::release();
    EXPECT_FALSE(Clock::isStopped());
    // Taken from the system clock and not through Clock, so that it can disagree; five seconds
    // leave room for a slow machine.
    const Date real = Date::fromTimePoint(std::chrono::system_clock::now());
    EXPECT_LT(std::abs(Date::now() - real), 5.0);
}

TEST(Date, ReferenceDateMillisecondsAndDescription) {
    EXPECT_EQ(Date::fromTimeIntervalSinceReferenceDate(0).timeIntervalSince1970(), 978307200.0);
    EXPECT_EQ(kWednesday.timeIntervalSinceReferenceDate(), 1481677503.0 - 978307200.0);
    EXPECT_EQ(Date::fromMillisecondsSince1970(-1).millisecondsSince1970(), -1);
    EXPECT_EQ((kWednesday + 0.25).description(), "2016-12-14T01:05:03.250Z");
    // Half a second before 1970 is second -1 plus 500 ms. Dropping the fraction toward zero would
    // print a time in 1970 instead.
    EXPECT_EQ(Date::fromTimeIntervalSince1970(-0.5).description(), "1969-12-31T23:59:59.500Z");
    EXPECT_LT(Date::distantPast(), kWednesday);
    EXPECT_EQ((kWednesday + 60) - kWednesday, 60.0);
}

TEST(TimeZone, NamesOffsetsAndDaylightSaving) {
    EXPECT_FALSE(TimeZone::named("Nowhere/Atlantis"));
    EXPECT_FALSE(TimeZone::named(""));
    EXPECT_EQ(shanghai().secondsFromGMT(kWednesday), 8 * 3600);

    // -19800 seconds: the sign applies to hours and minutes together, which gives the name
    // GMT-0530.
    const auto fixed = TimeZone::forSecondsFromGMT(-(5 * 3600 + 30 * 60));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->name(), "GMT-0530");
    EXPECT_EQ(fixed->secondsFromGMT(kWednesday), -(5 * 3600 + 30 * 60));
    EXPECT_FALSE(TimeZone::forSecondsFromGMT(19 * 3600));

    const auto newYork = *TimeZone::named("America/New_York");
    const Date july = Date::fromTimeIntervalSince1970(1500000000);  // 2017-07-14
    // One zone has two offsets, -18000 s in December and -14400 s in July, so an offset belongs to
    // a date and cannot be kept for the zone as a whole.
    EXPECT_EQ(newYork.secondsFromGMT(kWednesday), -5 * 3600);
    EXPECT_EQ(newYork.secondsFromGMT(july), -4 * 3600);
    EXPECT_TRUE(newYork.isDaylightSavingTime(july));
    EXPECT_FALSE(shanghai().isDaylightSavingTime(july));
    EXPECT_EQ(TimeZone::utc().secondsFromGMT(july), 0);
}

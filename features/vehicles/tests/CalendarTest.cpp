#include <gtest/gtest.h>

#include <tuple>

#include "features/vehicles/calendar/GYZCalendar.h"
#include "features/vehicles/calendar/GYZCalendarObject.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

Date day(int y, int m, int d, double hour = 10) { return *GYZCalendar::dateWithYearMonthDay(y, m, d) + hour * 3600; }

class CalendarLogicTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::release(); }
    // The chooser's window on `today`: to the last day of next month.
    std::vector<GYZCalendarObject::Month> build(Date today, long showType = 1, std::optional<Date> select = {},
                                                const GYZCalendarObject::Days& vip = {},
                                                const GYZCalendarObject::Days& holidays = {}) {
        Clock::setNow(today);
        const auto a = GYZCalendar::YMDComponents(today).day.value();
        const unsigned c = GYZCalendar::numberOfDaysInCurrentMonth(today);
        const unsigned b = GYZCalendar::numberOfDaysInCurrentMonth(GYZCalendar::dayInTheFollowingMonth(today));
        return logic.reloadCalendarViewSelectDateNeedDaysShowTypeIsEnableIsChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
            today, select.value_or(today), std::int32_t(b + c - a + 1), showType, true, false, vip, holidays);
    }
    static const GYZCalendarModel& find(const std::vector<GYZCalendarObject::Month>& months, unsigned m, unsigned d) {
        for (const auto& month : months)
            for (const auto& r : month)
                if (r.style != GYZCalendarModel::kFiller && r.month == m && r.day == d) return r;
        throw std::runtime_error("no such day");
    }
    GYZCalendarObject logic;
};

TEST(GYZCalendarTest, StepsFollowTheCalendar) {
    EXPECT_EQ(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingMonth(day(2016, 1, 31))), "2016-02-29");
    EXPECT_EQ(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingMonth(day(2017, 1, 31), -2)), "2016-11-30");
    EXPECT_EQ(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(day(2016, 2, 28), 1)), "2016-02-29");
    EXPECT_EQ(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(day(2016, 3, 1), -1)), "2016-02-29");
    EXPECT_EQ(GYZCalendar::stringFromPureDate(GYZCalendar::lastDayOfCurrentMonth(day(2016, 2, 3))), "20160229");
    EXPECT_EQ(GYZCalendar::numberOfDaysInCurrentMonth(day(2100, 2, 1)), 28u);
    // May 2016 starts on a Sunday and fills five rows; October 2016 starts on a Saturday and fills six.
    EXPECT_EQ(GYZCalendar::numberOfWeeksInCurrentMonth(day(2016, 5, 20)), 5u);
    EXPECT_EQ(GYZCalendar::numberOfWeeksInCurrentMonth(day(2016, 10, 20)), 6u);
    EXPECT_EQ(GYZCalendar::getDayNumbertoDayBeforDay(day(2016, 2, 1, 0), day(2016, 3, 1, 0)), 29);
    EXPECT_FALSE(GYZCalendar::dateFromString("20160301"));
    EXPECT_FALSE(GYZCalendar::dateFromString("2016-02-30"));
    EXPECT_FALSE(GYZCalendar::getWeekStringFromInteger(8));

    Clock::setNow(day(2016, 4, 30));
    EXPECT_EQ(GYZCalendar::compareIfTodayWithDate(day(2016, 4, 30, 23)), platform::localized("weizhang_today"));
    EXPECT_EQ(GYZCalendar::compareIfTodayWithDate(day(2016, 5, 1, 0)), platform::localized("weizhang_tommorow"));
    EXPECT_EQ(GYZCalendar::compareIfTodayWithDate(day(2016, 5, 2)),
              platform::localized("weizhang_today_after_tommorow"));
    EXPECT_EQ(GYZCalendar::compareIfTodayWithDate(day(2016, 5, 3)), platform::localized("tuesday1"));
    Clock::release();
}

TEST(GYZCalendarTest, DaysAreCalendarDaysAcrossADaylightSavingChange) {
    // 25 September 2016 has 23 hours there, 3 April 2016 has 25; its midnight is the day before in China.
    Settings::shared().set("device.time_zone", "Pacific/Auckland");
    const Date spring = *GYZCalendar::dateWithYearMonthDay(2016, 9, 25);
    EXPECT_EQ(GYZCalendar::stringFromDate(GYZCalendar::dayInTheFollowingDay(spring, 1)), "2016-09-26");
    EXPECT_EQ(GYZCalendar::dayInTheFollowingDay(spring, 1) - spring, 23 * 3600.0);
    const Date autumn = *GYZCalendar::dateWithYearMonthDay(2016, 4, 3);
    EXPECT_EQ(GYZCalendar::stringFromPureDate(GYZCalendar::dayInTheFollowingDay(autumn, 1)), "20160404");
    EXPECT_EQ(GYZCalendar::dayInTheFollowingDay(autumn, 1) - autumn, 25 * 3600.0);
    EXPECT_EQ(GYZCalendar::getDayNumbertoDayBeforDay(*GYZCalendar::dateWithYearMonthDay(2016, 3, 1),
                                                      *GYZCalendar::dateWithYearMonthDay(2016, 4, 1)),
              31);
    GYZCalendarModel last(2016, 4, 3);
    EXPECT_EQ(GYZCalendar::stringFromDate(last.date()), "2016-04-03");
    Settings::shared().clearOverrides();
}

TEST(GYZCalendarTest, LunarDatesByTheYearTable) {
    const std::tuple<int, int, int, const char*> dates[] = {
        {1921, 2, 8, "正月-初一"},  {1922, 1, 27, "腊月-三十"},   {2020, 1, 25, "正月-初一"},
        {2017, 7, 23, "闰六月-初一"}, {2020, 5, 23, "闰四月-初一"}, {2017, 3, 1, "二月-初四"},
        {2021, 2, 11, "腊月-三十"}};
    for (const auto& c : dates)
        EXPECT_EQ(GYZCalendarObject::LunarForSolarYearMonthDay(std::get<0>(c), std::get<1>(c), std::get<2>(c)),
                  std::get<3>(c))
            << std::get<0>(c) << "-" << std::get<1>(c) << "-" << std::get<2>(c);

    // The table's own leap months, where the platform's calendar differs, and labels.
    const std::tuple<unsigned, unsigned, unsigned, const char*> labels[] = {
        {1922, 6, 25, "闰五月"}, {1922, 7, 24, "六月"}, {1987, 7, 26, "闰六月"}, {1954, 2, 3, "正月"},
        {2018, 11, 7, "三十"},   {2017, 7, 24, "初二"}, {2017, 1, 28, "正月"},
        // Outside the table the platform's calendar answers.
        {2021, 2, 12, "正月"},   {2023, 3, 22, "闰二月"}, {1920, 2, 20, "正月"}};
    for (const auto& c : labels) {
        GYZCalendarModel record(std::get<0>(c), std::get<1>(c), std::get<2>(c));
        GYZCalendarObject::LunarForSolarYear(record);
        EXPECT_EQ(record.Chinese_calendar, std::get<3>(c))
            << std::get<0>(c) << "-" << std::get<1>(c) << "-" << std::get<2>(c);
    }
}

TEST_F(CalendarLogicTest, TheWindowRunsFromTheDayAfterTomorrowToTheLastDayOfNextMonth) {
    const auto months = build(day(2016, 4, 30));
    ASSERT_EQ(months.size(), 2u);
    // April 2016 starts on a Friday: five filler days of March lead.
    EXPECT_EQ(months[0].front().month, 3u);
    EXPECT_EQ(months[0].front().day, 27u);
    EXPECT_EQ(months[0][5].day, 1u);
    EXPECT_EQ(months[0][15].month, 4u);
    // May starts on a Sunday and ends on a Tuesday: no leading filler, June 1 to 4 trail.
    EXPECT_EQ(months[1].front().day, 1u);
    EXPECT_EQ(months[1].back().month, 6u);
    EXPECT_EQ(months[1].back().day, 4u);
    EXPECT_EQ(months[1].back().style, GYZCalendarModel::kFiller);
    EXPECT_EQ(months[1].back().week, 0u);

    const auto& today = find(months, 4, 30);
    EXPECT_EQ(today.style, GYZCalendarModel::kUnavailable);
    EXPECT_EQ(today.holiday, platform::localized("weizhang_today"));
    const auto& tomorrow = find(months, 5, 1);
    EXPECT_EQ(tomorrow.style, GYZCalendarModel::kUnavailable);
    EXPECT_EQ(tomorrow.holiday, platform::localized("weizhang_tommorow"));
    EXPECT_EQ(find(months, 4, 29).style, GYZCalendarModel::kUnavailable);
    EXPECT_EQ(find(months, 5, 2).style, GYZCalendarModel::kOpen);
    EXPECT_EQ(find(months, 5, 7).style, GYZCalendarModel::kWeekend);
    EXPECT_EQ(find(months, 5, 31).style, GYZCalendarModel::kOpen);
    EXPECT_EQ(find(months, 5, 31).week, 3u);
    // Today was preselected; it stays unavailable but is the remembered record.
    ASSERT_TRUE(logic.model);
    EXPECT_EQ(logic.model->toString(), "2016-04-30");

    // March 2017 ends on a Friday: show type 1 trails 1 April, show type 0 stops at the 31st.
    EXPECT_EQ(build(day(2017, 3, 15))[0].back().month, 4u);
    const auto one = build(day(2017, 3, 15), 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].back().month, 3u);
    EXPECT_EQ(one[0].back().day, 31u);
}

TEST_F(CalendarLogicTest, StarDaysHolidaysAndThePreselectedDay) {
    // 15 March 2017: the window runs 17 March to 30 April.
    const GYZCalendarObject::Days vip = {"20170318", "20170405", "20170316", "20170315", "20170310", "2017-03-20",
                                         "20170504"};
    const GYZCalendarObject::Days holidays = {"20170405", "20170404", "20170320"};
    const auto months = build(day(2017, 3, 15), 1, day(2017, 3, 22), vip, holidays);
    ASSERT_EQ(months.size(), 2u);
    const std::tuple<unsigned, unsigned, long> cases[] = {
        {3, 18, GYZCalendarModel::kStarDay},      // a Saturday
        {4, 5, GYZCalendarModel::kStarDay},       // also a holiday
        {3, 10, GYZCalendarModel::kStarDay},      // before the window
        {4, 4, GYZCalendarModel::kHoliday},       // a holiday that is no star day
        {3, 20, GYZCalendarModel::kHoliday},      // written with dashes in the star list
        {3, 15, GYZCalendarModel::kUnavailable},  // today, although a star day
        {3, 16, GYZCalendarModel::kUnavailable},  // tomorrow, although a star day
        {3, 22, GYZCalendarModel::kSelected},
        {3, 17, GYZCalendarModel::kOpen},
        {4, 30, GYZCalendarModel::kWeekend},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find(months, std::get<0>(c), std::get<1>(c)).style, std::get<2>(c))
            << std::get<0>(c) << "-" << std::get<1>(c);
    EXPECT_TRUE(find(months, 3, 18).vipdayStatus);
    EXPECT_EQ(find(months, 4, 4).holiday, "");
    EXPECT_FALSE(find(months, 3, 17).holiday);
    ASSERT_TRUE(logic.model);
    EXPECT_EQ(logic.model->toString(), "2017-03-22");

    // A preselected star day is drawn as a star day; choosing the preselected day leaves the remembered one.
    const auto again = build(day(2017, 3, 15), 1, day(2017, 4, 5), vip, holidays);
    EXPECT_EQ(find(again, 4, 5).style, GYZCalendarModel::kStarDay);
    logic.selectLogic(find(again, 3, 17));
    EXPECT_EQ(logic.model->toString(), "2017-03-17");
    GYZCalendarModel selected(2017, 3, 24);
    selected.style = GYZCalendarModel::kSelected;
    logic.selectLogic(selected);
    EXPECT_EQ(logic.model->toString(), "2017-03-17");
}

TEST_F(CalendarLogicTest, MonthEndsAndEmptyWindows) {
    // On the last day of the year, the first of January is tomorrow.
    const auto months = build(day(2016, 12, 31));
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(find(months, 1, 1).holiday, platform::localized("weizhang_tommorow"));
    EXPECT_EQ(find(months, 1, 2).style, GYZCalendarModel::kOpen);
    EXPECT_EQ(find(months, 1, 31).style, GYZCalendarModel::kOpen);
    EXPECT_EQ(months[1].back().month, 2u);  // January ends on a Tuesday: February's first days trail
    // A window of 0 days on the first of a month shows nothing.
    Clock::setNow(day(2016, 5, 1));
    EXPECT_TRUE(logic.reloadCalendarViewSelectDateNeedDaysShowType(day(2016, 5, 1), std::nullopt, 0, 1).empty());
    // A month that ends on a Saturday (December 2016) has no trailing filler.
    EXPECT_EQ(months[0].back().day, 31u);
    EXPECT_EQ(months[0].back().month, 12u);
}

}  // namespace

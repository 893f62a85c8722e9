// The lunar label of every day of the year table's span (8 February 1921 to
// 11 February 2021), against the platform's Chinese calendar giving the month
// and day fields of the same days. The counter "differ" is the number of days
// on which the two disagree about the lunar month, day or leap month.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/harness/Harness.h"
#include "features/vehicles/calendar/GYZCalendar.h"
#include "features/vehicles/calendar/GYZCalendarObject.h"
#include "platform/foundation/Calendar.h"

using namespace platform;

namespace {

struct Day {
    unsigned y, m, d;
    Date noon;
};

const std::vector<Day>& span() {
    static const std::vector<Day> days = [] {
        std::vector<Day> out;
        Date date = *GYZCalendar::dateWithYearMonthDay(1921, 2, 8) + 12 * 3600.0;
        const Calendar c = GYZCalendar::calendar();
        for (;;) {
            const auto f = c.componentsFromDate(CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day, date);
            out.push_back({unsigned(*f.year), unsigned(*f.month), unsigned(*f.day), date});
            if (*f.year == 2021 && *f.month == 2 && *f.day == 11) break;
            date = GYZCalendar::dayInTheFollowingDay(date, 1);
        }
        return out;
    }();
    return days;
}

void BM_LunarLabelsByTable(benchmark::State& state) {
    const auto& days = span();
    for (auto _ : state) {
        for (const auto& d : days) {
            GYZCalendarModel record(d.y, d.m, d.d);
            GYZCalendarObject::LunarForSolarYear(record);
            benchmark::DoNotOptimize(record.Chinese_calendar);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(days.size()));
}
BENCHMARK(BM_LunarLabelsByTable)->Unit(benchmark::kMillisecond);

// The days on which the two disagree: counted once for the program, as it
// takes another pass as long as the timed one, and the days do not change.
long differingDays(const Calendar& chinese) {
    static const long differ = [&chinese] {
        static const char* const months[] = {"*",    "正月", "二月", "三月", "四月",   "五月",  "六月",
                                             "七月", "八月", "九月", "十月", "十一月", "腊月"};
        static const char* const dayNames[] = {"*",    "初一", "初二", "初三", "初四", "初五", "初六", "初七",
                                               "初八", "初九", "初十", "十一", "十二", "十三", "十四", "十五",
                                               "十六", "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三",
                                               "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
        long n = 0;
        for (const auto& d : span()) {
            auto f = chinese.componentsFromDate(CalendarUnit::Month | CalendarUnit::Day, d.noon);
            const std::string platform = std::string(f.leapMonth.value_or(false) ? "闰" : "") +
                                         months[*f.month] + "-" + dayNames[*f.day];
            n += platform != GYZCalendarObject::LunarForSolarYearMonthDay(d.y, d.m, d.d);
        }
        return n;
    }();
    return differ;
}

void BM_PlatformChineseFields(benchmark::State& state) {
    const auto& days = span();
    const Calendar chinese(Calendar::Identifier::Chinese);
    for (auto _ : state) {
        for (const auto& d : days) {
            auto f = chinese.componentsFromDate(CalendarUnit::Month | CalendarUnit::Day, d.noon);
            benchmark::DoNotOptimize(f);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(days.size()));
    state.counters["days"] = double(days.size());
    state.counters["differ"] = double(differingDays(chinese));
}
BENCHMARK(BM_PlatformChineseFields)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_PAIR(BM_LunarLabelsByTable, BM_PlatformChineseFields, "lunar labels of 36,529 days by the year table", "the platform's Chinese calendar");
PELIX_BENCH_MAIN();

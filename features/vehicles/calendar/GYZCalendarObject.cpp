/*
 * Builds the day records of each month in the window and gives every day its style and, if asked,
 * its lunar label. The reload methods run from the longest argument list to the shortest, each
 * storing its extra settings in members before calling the next. The last one fixes today, before
 * and select, then fills each month with leading fillers, its own days and perhaps trailing
 * fillers. changStyle reads all those members, so they must be set before any month is built.
 * Lunar text comes from a year table, or from the platform's Chinese calendar for dates the table
 * does not cover.
 */
#include "features/vehicles/calendar/GYZCalendarObject.h"

#include <algorithm>
#include <cstdio>

#include "features/vehicles/calendar/GYZCalendar.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"

using namespace platform;

namespace {

// Days before the first of each month in a common year; fromTable adds the leap day itself.
constexpr int kMonthOffset[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// One entry per lunar year from 1921: the month lengths in bits 0 to 11 (12
// months) or 0 to 12 (13 months), the first month highest, a set bit 30 days;
// from bit 16 the month the leap month follows.
constexpr std::int32_t kLunarYears[100] = {
    2635,   333387, 1701,   1748,   267701, 694,    2391,   133423, 1175,   396438,  // 1921
    3402,   3749,   331177, 1453,   694,    201326, 2350,   465197, 3221,   3402,    // 1931
    400202, 2901,   1386,   267611, 605,    2349,   137515, 2709,   464533, 1738,    // 1941
    2901,   330421, 1242,   2651,   199255, 1323,   529706, 3733,   1706,   398762,  // 1951
    2741,   1206,   267438, 2647,   1318,   204070, 3477,   461653, 1386,   2413,    // 1961
    330077, 1197,   2637,   268877, 3365,   531109, 2900,   2922,   398042, 2395,    // 1971
    1179,   267415, 2635,   661067, 1701,   1748,   398772, 2742,   2391,   330031,  // 1981
    1175,   1611,   200010, 3749,   527717, 1452,   2742,   332397, 2350,   3222,    // 1991
    268949, 3402,   3493,   133973, 1386,   464219, 605,    2349,   334123, 2709,    // 2001
    2890,   267946, 2773,   592565, 1210,   2651,   395863, 1323,   2707,   265877,  // 2011
};

// Indexed by the lunar day from 1; slot 0 is only a placeholder, so the index needs no shift.
const char* const kDayNames[31] = {"*",    "初一", "初二", "初三", "初四", "初五", "初六", "初七",
                                   "初八", "初九", "初十", "十一", "十二", "十三", "十四", "十五",
                                   "十六", "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三",
                                   "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
const char* const kMonthNames[13] = {"*",    "正月", "二月", "三月", "四月",   "五月",  "六月",
                                     "七月", "八月", "九月", "十月", "十一月", "腊月"};

// A month outside 1 to 12, such as the 0 used for a missing component, gives "*" instead of
// reading past the array.
std::string monthName(long month, bool leap) {
    if (month < 1 || month > 12) return "*";
    return leap ? std::string("闰") + kMonthNames[month] : kMonthNames[month];
}

std::string dayName(long day) { return day >= 1 && day <= 30 ? kDayNames[day] : "*"; }

// The year table's answer; nothing outside its span (8 Feb 1921 to 11 Feb 2021).
std::optional<std::string> fromTable(unsigned y, unsigned m, unsigned d) {
    if (y < 1921 || y > 2021 || m < 1 || m > 12) return std::nullopt;
    // Counts days so that 8 Feb 1921 is 1: 0 + 0 + 8 + 31 - 38. The division by 4 adds the leap
    // days of earlier years; the line below adds this year's own once February is past. Dividing
    // by 4 is enough because 2000, the only century year in the span, was a leap year.
    long n = long(y - 1921) * 365 + long(y - 1921) / 4 + long(d) + kMonthOffset[m - 1] - 38;
    if (y % 4 == 0 && m > 2) ++n;
    if (n < 1) return std::nullopt;
    for (std::int32_t v : kLunarYears) {
        // Entries with a leap month carry its number from bit 16 and so exceed 4095; k is the
        // highest month bit, 11 for 12 months or 12 for 13.
        const int k = v < 4095 ? 11 : 12;
        for (int bit = k; bit >= 0; --bit) {
            const long length = 29 + ((v >> bit) & 1);
            // Takes off whole months until n falls inside one. For 10 March 1921 n is 31; the
            // first month of 2635 has 30 days, which leaves 1 in the second, so the answer is
            // "二月-初一".
            if (n > length) {
                n -= length;
                continue;
            }
            const long p = k - bit + 1;
            long month = p;
            bool leap = false;
            if (k == 12) {
                // Entry 333387 gives 5: position 5 is the fifth month, position 6 the leap fifth,
                // and position 7 is the sixth month again, hence p - 1 from there on.
                const long leapAfter = v / 65536;
                if (p == leapAfter + 1) {
                    month = leapAfter;
                    leap = true;
                } else if (p > leapAfter + 1) {
                    month = p - 1;
                }
            }
            return monthName(month, leap) + "-" + dayName(n);
        }
    }
    // Reached when n runs past the last lunar year of the table; the caller then asks the
    // platform.
    return std::nullopt;
}

// Outside the table the platform's Chinese calendar answers.
std::string fromPlatform(unsigned y, unsigned m, unsigned d) {
    auto date = GYZCalendar::dateWithYearMonthDay(y, m, d);
    // Has the same month-dash-day form as a real answer, so LunarForSolarYear can still split it.
    if (!date) return "*-*";
    Calendar chinese(Calendar::Identifier::Chinese);
    // Noon keeps the moment well away from midnight, where the date changes.
    auto c = chinese.componentsFromDate(CalendarUnit::Month | CalendarUnit::Day, *date + 12 * 3600.0);
    return monthName(c.month.value_or(0), c.leapMonth.value_or(false)) + "-" + dayName(c.day.value_or(0));
}

}  // namespace

std::string GYZCalendarObject::LunarForSolarYearMonthDay(unsigned year, unsigned month, unsigned day) {
    if (auto text = fromTable(year, month, day)) return *text;
    return fromPlatform(year, month, day);
}

void GYZCalendarObject::LunarForSolarYear(GYZCalendarModel& record) {
    const std::string lunar = LunarForSolarYearMonthDay(record.year, record.month, record.day);
    // The dash is a single ASCII character between the names, so the split cannot cut a Chinese
    // character in two.
    const auto dash = lunar.find('-');
    const std::string monthPart = lunar.substr(0, dash);
    const std::string dayPart = dash == std::string::npos ? "" : lunar.substr(dash + 1);
    record.Chinese_calendar = dayPart == kDayNames[1] ? monthPart : dayPart;
}

std::vector<GYZCalendarObject::Month>
GYZCalendarObject::reloadCalendarViewSelectDateNeedDaysShowTypeIsEnableIsChineseCalendarAndVipDaysArrayAndHolidayDaysArray(
    std::optional<Date> start, std::optional<Date> selectDate, std::int32_t needDays, long showType, bool enable,
    bool chinese, const Days& vipDays, const Days& holidayDays) {
    // Stored before the call below, because the months are built inside it and read these members.
    isDisplayChineseCalender = chinese;
    vipDaysArray = vipDays;
    holidayDaysArray = holidayDays;
    return reloadCalendarViewSelectDateNeedDaysShowTypeIsEnable(start, selectDate, needDays, showType, enable);
}

std::vector<GYZCalendarObject::Month> GYZCalendarObject::reloadCalendarViewSelectDateNeedDaysShowTypeIsEnable(
    std::optional<Date> start, std::optional<Date> selectDate, std::int32_t needDays, long showType, bool enable) {
    isEnable = enable;
    return reloadCalendarViewSelectDateNeedDaysShowType(start, selectDate, needDays, showType);
}

std::vector<GYZCalendarObject::Month> GYZCalendarObject::reloadCalendarViewSelectDateNeedDaysShowType(
    std::optional<Date> start, std::optional<Date> selectDate, std::int32_t needDays, long showType) {
    today = start.value_or(Clock::now());
    // An exclusive end: with needDays 5 on 10 June it is 15 June, and 14 June is the last day of
    // the window.
    before = GYZCalendar::dayInTheFollowingDay(today, needDays);
    select = selectDate.value_or(today);

    long further = 0;
    // With showType 0 further stays 0 and only the current month is built.
    if (showType != 0) {
        const auto t = GYZCalendar::YMDComponents(today), b = GYZCalendar::YMDComponents(before);
        further = (*b.year - *t.year) * 12 + (*b.month - *t.month);
        // If the exclusive end is the first of a month, no day of that month is in the window.
        // From 20 November, 42 days end on 1 January: 12 + (1 - 11) = 2, less 1, so November and
        // December are built.
        if (*b.day == 1) --further;
    }
    std::vector<Month> months;
    // Happens, for example, with needDays 0 on the first of a month; the result is then an empty
    // list.
    if (further < 0) return months;
    for (long i = 0; i <= further; ++i) {
        const Date inMonth = GYZCalendar::dayInTheFollowingMonth(today, static_cast<std::int32_t>(i));
        Month month;
        // The order of these calls is the order of the cells: the fillers must come first so that
        // day 1 falls in its weekday's column.
        calculateDaysInPreviousMonthWithDateAndArray(inMonth, month);
        calculateDaysInCurrentMonthWithDateAndArray(inMonth, month);
        if (showType == 1) calculateDaysInFollowingMonthWithDateAndArray(inMonth, month);
        months.push_back(std::move(month));
    }
    return months;
}

void GYZCalendarObject::calculateDaysInPreviousMonthWithDateAndArray(Date date, Month& out) const {
    const unsigned w = GYZCalendar::weeklyOrdinality(GYZCalendar::firstDayOfCurrentMonth(date));
    // A month that starts on Sunday needs no leading fillers.
    if (w <= 1) return;
    const Date previous = GYZCalendar::dayInThePreviousMonth(GYZCalendar::firstDayOfCurrentMonth(date));
    const auto c = GYZCalendar::YMDComponents(previous);
    const unsigned length = GYZCalendar::numberOfDaysInCurrentMonth(previous);
    // For a month starting on Wednesday (w = 4) after one of 30 days, d runs from 28 to 30,
    // filling Sunday to Tuesday.
    for (unsigned d = length - (w - 1) + 1; d <= length; ++d) {
        GYZCalendarModel record(unsigned(*c.year), unsigned(*c.month), d);
        record.style = GYZCalendarModel::kFiller;
        record.isChineseCalendar = isDisplayChineseCalender;
        out.push_back(record);
    }
}

void GYZCalendarObject::calculateDaysInFollowingMonthWithDateAndArray(Date date, Month& out) const {
    const unsigned w = GYZCalendar::weeklyOrdinality(GYZCalendar::lastDayOfCurrentMonth(date));
    if (w >= 7) return;
    const auto c = GYZCalendar::YMDComponents(GYZCalendar::dayInTheFollowingMonth(GYZCalendar::firstDayOfCurrentMonth(date)));
    // A month ending on Thursday (w = 5) gets days 1 and 2 of the next month; one ending on
    // Saturday has already returned.
    for (unsigned d = 1; d <= 7 - w; ++d) {
        GYZCalendarModel record(unsigned(*c.year), unsigned(*c.month), d);
        record.style = GYZCalendarModel::kFiller;
        record.isChineseCalendar = isDisplayChineseCalender;
        out.push_back(record);
    }
}

void GYZCalendarObject::calculateDaysInCurrentMonthWithDateAndArray(Date date, Month& out) {
    const auto c = GYZCalendar::YMDComponents(date);
    const unsigned length = GYZCalendar::numberOfDaysInCurrentMonth(date);
    const unsigned firstWeekday = GYZCalendar::weeklyOrdinality(GYZCalendar::firstDayOfCurrentMonth(date));
    for (unsigned d = 1; d <= length; ++d) {
        GYZCalendarModel record(unsigned(*c.year), unsigned(*c.month), d);
        // Counts on from the first day's weekday without asking the calendar again: with
        // firstWeekday 4, day 1 gives 4 and day 5 gives (3 + 4) % 7 + 1 = 1, a Sunday.
        record.week = (firstWeekday - 1 + d - 1) % 7 + 1;
        record.isChineseCalendar = isDisplayChineseCalender;
        if (isDisplayChineseCalender) {
            record.Chinese_calendar = LunarForSolarYearMonthDay(record.year, record.month, record.day);
            LunarForSolarYear(record);
        }
        // Needs the date and week set above, and must come before push_back, which stores a copy.
        changStyle(record);
        out.push_back(record);
    }
}

bool GYZCalendarObject::listed(const Days& days, const GYZCalendarModel& record) const {
    // Zero-padded to match the entries of the day lists exactly: 5 March 2024 becomes "20240305".
    char key[16];
    std::snprintf(key, sizeof key, "%04u%02u%02u", record.year, record.month, record.day);
    return std::find(days.begin(), days.end(), std::string(key)) != days.end();
}

// Applies the rules in rising priority, later ones overwriting the style: window and weekday, then
// holiday, then star day, and last today and tomorrow. The preselected day skips the window and
// holiday rules but can still become a star day. Days are compared as yyyymmdd numbers, so the
// time of day in today, before and select plays no part.
void GYZCalendarObject::changStyle(GYZCalendarModel& record) {
    auto keyOf = [](Date d) {
        const auto c = GYZCalendar::YMDComponents(d);
        return long(*c.year) * 10000 + long(*c.month) * 100 + long(*c.day);
    };
    const long date = record.dayKey();
    const long t = keyOf(today), tomorrow = keyOf(GYZCalendar::dayInTheFollowingDay(today, 1));
    const long opens = keyOf(GYZCalendar::dayInTheFollowingDay(today, 2)), b = keyOf(before);

    record.isEnable = isEnable;
    if (date == keyOf(select)) {
        record.style = GYZCalendarModel::kSelected;
        if (listed(vipDaysArray, record)) {
            record.style = GYZCalendarModel::kStarDay;
            record.vipdayStatus = true;
        }
        // Copied before the today and tomorrow rule below, so model keeps the style given here
        // even where that rule changes the record's.
        model = record;
    } else {
        // The window opens two days after today and excludes before: for 10 June and 5 days, 12 to
        // 14 June pass.
        if (opens <= date && date < b)
            record.style = record.week == 1 || record.week == 7 ? GYZCalendarModel::kWeekend : GYZCalendarModel::kOpen;
        else
            record.style = GYZCalendarModel::kUnavailable;
        record.vipdayStatus = false;
        if (listed(holidayDaysArray, record)) {
            record.style = GYZCalendarModel::kHoliday;
            record.holiday = std::string();
            record.vipdayStatus = false;
        }
        if (listed(vipDaysArray, record)) {
            record.style = GYZCalendarModel::kStarDay;
            record.vipdayStatus = true;
        }
    }
    // Runs last so that neither a list entry nor the preselection can make today or tomorrow
    // available.
    if (date == t) {
        record.holiday = localized("weizhang_today");
        record.style = GYZCalendarModel::kUnavailable;
    } else if (date == tomorrow) {
        record.holiday = localized("weizhang_tommorow");
        record.style = GYZCalendarModel::kUnavailable;
    }
}

void GYZCalendarObject::selectLogic(const GYZCalendarModel& record) {
    if (record.style != GYZCalendarModel::kSelected) model = record;
}

#pragma once
// One day of a booking calendar: its date, how it is drawn and whether it
// may be chosen (style), its lunar label and the text shown in place of
// its number.
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class GYZCalendarModel {
public:
    // Styles of a day.
    enum Style : long {
        kFiller = 0,       // a day of the month before or after, completing a week
        kUnavailable = 1,  // outside the window; always today and tomorrow
        kOpen = 2,         // a weekday inside the window
        kWeekend = 3,
        kSelected = 4,  // the preselected day
        kStarDay = 5,
        kHoliday = 7,  // a holiday that is no star day
    };

    unsigned year = 0, month = 0, day = 0;
    unsigned week = 0;  // 1 Sunday to 7 Saturday; 0 on filler days
    long style = kFiller;
    bool isEnable = false;
    bool isChineseCalendar = false;
    std::optional<std::string> Chinese_calendar;
    // Shown in place of the number: today's and tomorrow's texts, "" on holidays.
    std::optional<std::string> holiday;
    bool vipdayStatus = false;

    GYZCalendarModel() = default;
    GYZCalendarModel(unsigned y, unsigned m, unsigned d) : year(y), month(m), day(d) {}
    static GYZCalendarModel calendarWithYearMonthDay(unsigned y, unsigned m, unsigned d) { return {y, m, d}; }

    // 00:00 of the day in the device's zone.
    platform::Date date() const;
    // "yyyy-MM-dd".
    std::string toString() const;
    // Today, tomorrow, the day after, or the weekday.
    std::string getWeek() const;
    // yyyymmdd as a number, for comparing whole dates.
    long dayKey() const { return long(year) * 10000 + long(month) * 100 + long(day); }
};

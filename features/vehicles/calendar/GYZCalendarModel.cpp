/*
 * Turns the record's numbers into a date or text; when dateWithYearMonthDay gives no date, date()
 * returns a default-constructed one, which getWeek() passes on.
 */
#include "features/vehicles/calendar/GYZCalendarModel.h"

#include <cstdio>

#include "features/vehicles/calendar/GYZCalendar.h"

platform::Date GYZCalendarModel::date() const {
    return GYZCalendar::dateWithYearMonthDay(year, month, day).value_or(platform::Date());
}

std::string GYZCalendarModel::toString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", year, month, day);
    return text;
}

std::string GYZCalendarModel::getWeek() const { return GYZCalendar::compareIfTodayWithDate(date()); }

#include "QuorinPlugIn/base/EPC_Date.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"

namespace {

platform::DateFormatter formatter(const std::string& format) {
    return platform::DateFormatter(format, platform::TimeZone::device());
}

}  // namespace

std::string EPC_Date::dateFormat(std::optional<platform::Date> date, const std::string& format) {
    return formatter(format).stringFromDate(date.value_or(platform::Date::now()));
}

std::optional<platform::Date> EPC_Date::getNSDateWithFormat(const std::string& text, const std::string& format) {
    return formatter(format).dateFromString(text);
}

std::optional<platform::Date> EPC_Date::getNSDate(const std::string& text) { return getNSDateWithFormat(text, "yyyy-MM-dd"); }

platform::Date EPC_Date::getDateAfterMonthWithDate(std::int32_t months, platform::Date date) {
    return platform::Calendar::current().dateByAddingUnitValueToDate(platform::CalendarUnit::Month, months, date).value_or(date);
}

std::string EPC_Date::dateAfterMonthWithDate(std::int32_t months, platform::Date date) {
    return dateFormat(getDateAfterMonthWithDate(months, date), "yyyy-MM-dd");
}

std::string EPC_Date::firstDayOfMonth(platform::Date date) { return dateFormat(date, "yyyy-MM-dd").substr(0, 8) + "01"; }

std::string EPC_Date::dateBeforeBrcbMonthWithDate(std::int32_t n, platform::Date date) {
    const auto first = getNSDate(firstDayOfMonth(date));
    return dateAfterMonthWithDate(1 - n, first.value_or(date));
}

#pragma once
// Dates and date texts in the device's calendar, locale and time zone.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class EPC_Date {
public:
    // The date (now when none) written in the format.
    static std::string dateFormat(std::optional<platform::Date> date, const std::string& format);
    // The text read in the format; nothing when it does not match.
    static std::optional<platform::Date> getNSDateWithFormat(const std::string& text, const std::string& format);
    // The same with "yyyy-MM-dd".
    static std::optional<platform::Date> getNSDate(const std::string& text);
    // Moved by that many months (negative moves back).
    static platform::Date getDateAfterMonthWithDate(std::int32_t months, platform::Date date);
    static std::string dateAfterMonthWithDate(std::int32_t months, platform::Date date);
    // The first day of the date's month, "yyyy-MM-01".
    static std::string firstDayOfMonth(platform::Date date);
    // The first day of the month 1 - n months from the date's: n 1 is its own month.
    static std::string dateBeforeBrcbMonthWithDate(std::int32_t n, platform::Date date);
};

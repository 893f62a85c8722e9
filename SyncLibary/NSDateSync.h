#pragma once
// Timestamps and formatted dates of the contacts-sync client, in the device's
// time zone and locale.
#include <string>

#include "platform/foundation/Date.h"

class NSDateSync {
public:
    // Seconds since 1970 now, as a whole number ("%.0f").
    static std::string getCurrentTimestamp();
    static std::string getCurrentDateWithFormat(const std::string& pattern);
    static std::string dateToStringWithFormat(platform::Date date, const std::string& pattern);
};

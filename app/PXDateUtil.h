#pragma once
// The server's time texts ("yyyy-MM-dd HH:mm:ss", local time) and the short
// forms that lists show: "yyyy-MM-dd" before this year, "MM-dd" before
// yesterday, "昨天" for yesterday, "HH:mm" for today and later.
#include <optional>
#include <string>

class PXDateUtil {
public:
    static constexpr const char* kServerTimeFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* kYesterday = "昨天";

    static std::string getNowDateStr();
    // Now in the pattern, in the device's time zone and locale.
    static std::string getNowDateStrByFormateString(const std::string& pattern);
    // Nothing when the text does not parse.
    static std::optional<std::string> getSimpleStyleTimeWithDateStr(const std::string& time);
    // True when the first time is strictly later; also true when either text
    // is empty or does not parse.
    static bool compareFirstDateGreaterThanSecondDate(const std::string& first, const std::string& second);
};

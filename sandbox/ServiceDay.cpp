#include "sandbox/ServiceDay.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <optional>
#include <regex>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"

namespace sandbox {
namespace {

std::string phoneToday() {
    // The formatter is made again only when the phone's zone setting changes:
    // making it and its zone costs ICU far more than the day it writes, and
    // the stand-ins ask for the day on every request.
    struct Cache {
        std::string zoneSetting;
        std::optional<platform::DateFormatter> formatter;
    };
    thread_local Cache cache;
    std::string zoneSetting = platform::Settings::shared().string("device.time_zone");
    if (!cache.formatter || zoneSetting != cache.zoneSetting) {
        cache.formatter.emplace("yyyy-MM-dd", platform::TimeZone::device(), platform::Locale::posix());
        cache.zoneSetting = std::move(zoneSetting);
    }
    return cache.formatter->stringFromDate(platform::Date::now());
}

bool isDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3) return false;
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}}.ok();
}

}  // namespace

std::string serviceToday() {
    const std::string setting = platform::Settings::shared().string("sandbox.today");
    if (setting.empty()) return phoneToday();
    if (setting == "start") {
        static const std::string first = phoneToday();
        return first;
    }
    if (isDay(setting)) return setting;
    static std::once_flag warned;
    std::call_once(warned, [&] {
        platform::Log::system().warn("sandbox.today \"{}\" is neither \"start\" nor a day yyyy-MM-dd; the phone's today is taken",
                                     setting);
    });
    return phoneToday();
}

// "${thisyear}" or "${thisyear-1}" anywhere in a fixture's text: the year of
// the service's today moved by that many years, so that sample records fall
// in the years a records list asks for, whatever year the sandbox runs in;
// "${thismonth}": the number of its month, as a bill names the month it is of;
// "${yearmonth}" or "${yearmonth-1}": that month, or the one before, as
// "yyyy-MM", for the records a list asks for by month.
std::optional<std::string> filledYears(const std::string& text) {
    if (text.find("${thisyear") == std::string::npos && text.find("${thismonth}") == std::string::npos &&
        text.find("${yearmonth") == std::string::npos)
        return std::nullopt;
    static const std::regex pattern(R"(\$\{thisyear([+-]\d+)?\}|\$\{thismonth\}|\$\{yearmonth([+-]\d+)?\})");
    const std::string today = serviceToday();
    const int year = std::atoi(today.substr(0, 4).c_str());
    const int month = std::atoi(today.substr(5, 2).c_str());
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        if ((*it)[0].str() == "${thismonth}") {
            out += std::to_string(month);
        } else if ((*it)[0].str().starts_with("${yearmonth")) {
            // Months counted from nought, so that moving back across January lands in the year before.
            const int moved = year * 12 + (month - 1) + ((*it)[2].matched ? std::stoi((*it)[2].str()) : 0);
            char shown[16];
            std::snprintf(shown, sizeof shown, "%04d-%02d", moved / 12, moved % 12 + 1);
            out += shown;
        } else {
            out += std::to_string(year + ((*it)[1].matched ? std::stoi((*it)[1].str()) : 0));
        }
        from = (*it)[0].second;
    }
    out.append(from, text.cend());
    return out;
}

}  // namespace sandbox

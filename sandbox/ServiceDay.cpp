#include "sandbox/ServiceDay.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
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

}  // namespace sandbox

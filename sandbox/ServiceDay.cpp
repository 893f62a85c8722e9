#include "sandbox/ServiceDay.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TimeZone.h"

namespace sandbox {
namespace {

std::string phoneToday() {
    return platform::DateFormatter("yyyy-MM-dd", platform::TimeZone::device(), platform::Locale::posix())
        .stringFromDate(platform::Date::now());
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

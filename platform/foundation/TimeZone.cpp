/*
 * Builds time zones over shared ICU zone objects and asks ICU for their offsets at a given
 * instant. The device's zone comes from a setting and falls back to the machine's zone, which in
 * turn falls back to UTC. The state kept here is the set of names already warned about and the one
 * UTC zone.
 */
#include "platform/foundation/TimeZone.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace platform {
namespace {

// `insert` tells whether the name is new, so repeated calls of `device` with the same bad setting
// log it once per process. The mutex guards the set against callers on several threads.
void warnOnce(const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard lock(mutex);
    if (warned.insert(name).second)
        Log::system().warn("device.time_zone \"{}\" is not a known time zone; using the machine's zone", name);
}

// Raw and daylight-saving offsets in milliseconds at an instant.
std::pair<int32_t, int32_t> offsetsAt(const icu::TimeZone& zone, Date at) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    // ICU takes milliseconds since 1970. `floor` rounds towards the past before 1970 too: -0.0005
    // s becomes -1 ms, not 0. The `false` says that the time is UTC, not local.
    zone.getOffset(std::floor(at.timeIntervalSince1970() * 1000.0), false, raw, dst, status);
    if (U_FAILURE(status)) return {zone.getRawOffset(), 0};
    return {raw, dst};
}

}  // namespace

TimeZone TimeZone::device() {
    const std::string name = Settings::shared().string("device.time_zone");
    if (name.empty()) return system();
    if (auto zone = named(name)) return *zone;
    warnOnce(name);
    return system();
}

TimeZone TimeZone::system() {
    std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    if (!zone || *zone == icu::TimeZone::getUnknown()) return utc();
    return TimeZone(std::move(zone));
}

TimeZone TimeZone::utc() {
    // Built once, so all UTC values share one object and `operator==` settles them by pointer.
    static const std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::createTimeZone("UTC"));
    return TimeZone(zone);
}

std::optional<TimeZone> TimeZone::named(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu_support::unicode(name)));
    // ICU answers an unknown name with the "Etc/Unknown" zone rather than an error.
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    return TimeZone(std::move(zone));
}

std::optional<TimeZone> TimeZone::forSecondsFromGMT(int seconds) {
    constexpr int kLimit = 18 * 3600;
    if (seconds < -kLimit || seconds > kLimit) return std::nullopt;
    const int minutes = std::abs(seconds) / 60;
    // The sign is written apart from the absolute value: 19800 gives 330 minutes and "GMT+0530",
    // -3600 gives "GMT-0100".
    const std::string name = fmt::format("GMT{}{:02}{:02}", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return TimeZone(std::make_shared<icu::SimpleTimeZone>(seconds * 1000, icu_support::unicode(name)));
}

std::string TimeZone::name() const {
    icu::UnicodeString id;
    zone_->getID(id);
    return icu_support::utf8(id);
}

int TimeZone::secondsFromGMT(Date at) const {
    const auto [raw, dst] = offsetsAt(*zone_, at);
    return (raw + dst) / 1000;
}

int TimeZone::secondsFromGMT() const { return secondsFromGMT(Clock::now()); }

bool TimeZone::isDaylightSavingTime(Date at) const { return offsetsAt(*zone_, at).second != 0; }

bool TimeZone::operator==(const TimeZone& other) const {
    // Copies share their zone object, so the pointer test spares them the comparison of rules.
    return zone_ == other.zone_ || *zone_ == *other.zone_;
}

}  // namespace platform

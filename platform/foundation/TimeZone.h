#pragma once
// A time zone: the rules that turn an instant into a local wall-clock time.
// Cheap to copy (the rules are shared and never change).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

#include "platform/foundation/Date.h"

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace platform {

class TimeZone {
public:
    // The device's zone: the setting "device.time_zone" (an IANA name); an
    // empty value means the machine's own zone. A name that is not a known
    // zone is logged and the machine's zone is used instead.
    static TimeZone device();
    // The machine's zone (TZ, or /etc/localtime), read afresh on each call.
    static TimeZone system();
    static TimeZone utc();
    // An IANA name ("Asia/Shanghai", "UTC") or a custom one ("GMT+08:00");
    // nothing for an unknown name.
    static std::optional<TimeZone> named(std::string_view name);
    // A fixed offset without daylight saving, named like "GMT+0800"; nothing
    // beyond ±18 hours.
    static std::optional<TimeZone> forSecondsFromGMT(int seconds);

    std::string name() const;
    int secondsFromGMT(Date at) const;
    int secondsFromGMT() const;  // now
    bool isDaylightSavingTime(Date at) const;

    // Same name and same rules.
    bool operator==(const TimeZone& other) const;

    const icu::TimeZone& icuZone() const { return *zone_; }

private:
    explicit TimeZone(std::shared_ptr<const icu::TimeZone> zone) : zone_(std::move(zone)) {}
    std::shared_ptr<const icu::TimeZone> zone_;
};

}  // namespace platform

#pragma once
// The zone the date tests write their wall-clock times in.
#include "platform/foundation/TimeZone.h"

namespace platform::testing {

inline const TimeZone& shanghai() {
    static const TimeZone zone = *TimeZone::named("Asia/Shanghai");
    return zone;
}

}  // namespace platform::testing

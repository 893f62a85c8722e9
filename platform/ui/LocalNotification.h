#pragma once
// A notification the application schedules for itself: when it fires, what
// it shows and the values it carries back to the delegate.
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace platform {

struct LocalNotification {
    RunLoop::TimePoint fireDate{};
    std::string alertBody;
    std::string alertAction;
    std::string soundName;
    long applicationIconBadgeNumber = 0;
    Value userInfo;
};

}  // namespace platform

#pragma once
// What a notification carries to its observers (NotificationCenter.h).
#include <any>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
    std::string name;
    const void* sender = nullptr;  // identity of the poster, for filtering
    Value userInfo;
    std::any object;                // whatever the poster hands along
};

}  // namespace platform

#pragma once
// What a notification carries to its observers (NotificationCenter.h).
// The user info is held behind a pointer, so that this header does not need
// the JSON library: a file that reads or builds it includes
// platform/foundation/Value.h. Copies of a notification share one user info,
// which nobody changes once it is set.
#include <any>
#include <memory>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {

struct Notification {
    Notification() = default;
    Notification(std::string name, const void* sender, Value userInfo, std::any object = {});

    std::string name;
    const void* sender = nullptr;  // identity of the poster, for filtering
    std::any object;                // whatever the poster hands along

    // A null value when the poster gave none.
    const Value& userInfo() const;
    void setUserInfo(Value userInfo);

private:
    std::shared_ptr<const Value> userInfo_;
};

}  // namespace platform

#pragma once
// The signed-in user's vehicle state: the bound licence, the selected car and
// violation, and the marks that ask the vehicle screens to refresh. One per
// user context.
#include <optional>

#include "platform/foundation/Value.h"

class WeizhangManager {
public:
    std::optional<platform::Value> licence;
    std::optional<platform::Value> selectedCar;
    std::optional<platform::Value> selectedViolation;
    bool needsRefreshCars = false;
    bool needsRefreshViolations = false;
};

#pragma once
// Seconds as the UI code counts them, on the run loop's clock; a negative
// delay counts as none.
#include <algorithm>
#include <chrono>

#include "platform/foundation/RunLoop.h"

namespace platform::detail {

inline RunLoop::Duration loopSeconds(double s) {
    return std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(std::max(0.0, s)));
}

}  // namespace platform::detail

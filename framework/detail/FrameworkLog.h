#pragma once
// The framework's classes write their diagnostic lines to the system log.
#include "platform/foundation/Log.h"

namespace daved::detail {

inline auto& log() { return platform::Log::system(); }

}  // namespace daved::detail

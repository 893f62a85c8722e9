#pragma once
// Small pieces the manager's files and the actions share.
#include <memory>

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "platform/foundation/Clock.h"

namespace provision {

// The cloud configuration's items.
inline std::shared_ptr<NimbraConfigDictionary> items() { return NimbraConfig::shareInstance()->itemsDic(); }

// Seconds since 1970 by the platform clock.
inline double now() { return platform::Clock::now().timeIntervalSince1970(); }

}  // namespace provision

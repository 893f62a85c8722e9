#pragma once
// The module's addresses, keys and switches are settings read as text.
#include <string>

#include "platform/foundation/Settings.h"

namespace telvix {

inline std::string setting(const char* key) { return platform::Settings::shared().string(key); }

}  // namespace telvix

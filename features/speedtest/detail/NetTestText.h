#pragma once
// The speed-test screens' short name for their texts of the string table.
#include <string>

#include "features/speedtest/NetTestService.h"

namespace nettesttext {

inline std::string tr(const std::string& key) { return NetTestService::localized(key); }

}  // namespace nettesttext

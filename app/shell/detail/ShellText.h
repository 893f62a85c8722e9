#pragma once
// The shell screens' texts of the main string table.
#include <string>

#include "platform/foundation/Bundle.h"

namespace shelltext {

// The text of `key`; a missing key gives " ".
inline std::string localized(const std::string& key) {
    return platform::Bundle::main()->localizedString(key, "Localizable", " ");
}

}  // namespace shelltext

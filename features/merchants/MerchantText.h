#pragma once
// The merchant screens' texts of the string table.
#include <string>
#include "platform/foundation/Bundle.h"

namespace merchanttext {

// The text of `key` in the main string table; a missing key gives " ".
using platform::localized;

}  // namespace merchanttext

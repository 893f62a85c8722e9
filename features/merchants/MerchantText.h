#pragma once
// The merchant screens' texts of the string table.
#include <string>
#include "platform/foundation/Bundle.h"

namespace merchanttext {

// The text of `key` in the main string table; a missing key gives " ".
using platform::localized;

// The link from a shaken shop's row and card to its page.
inline constexpr const char* kShopLinkText = "进店看看>>";

}  // namespace merchanttext

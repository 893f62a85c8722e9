#pragma once
// The shell screens' texts of the main string table.
#include <string>

#include "platform/foundation/Bundle.h"

namespace shelltext {

using platform::localized;

}  // namespace shelltext

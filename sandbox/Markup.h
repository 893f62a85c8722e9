#pragma once
// Text as it may stand inside an element or a quoted attribute (either quote)
// of the stand-ins' XML and HTML.
#include <string>
#include <string_view>

#include "platform/foundation/MarkupEscaping.h"

namespace sandbox {

inline std::string escapedMarkup(std::string_view text) { return platform::escapedMarkup(text); }

}  // namespace sandbox

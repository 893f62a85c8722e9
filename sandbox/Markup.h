#pragma once
// Text as it may stand inside an element or a quoted attribute (either quote)
// of the stand-ins' XML and HTML.
#include "platform/foundation/MarkupEscaping.h"

namespace sandbox {

using platform::escapedMarkup;

}  // namespace sandbox

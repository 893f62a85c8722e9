#pragma once
// A dictionary or array written as JSON text, indented by two spaces as the
// servers' logs and the application's own files read it; nothing when it
// holds what JSON cannot carry (binary data, a number that is not finite,
// text that is not UTF-8) or is neither a dictionary nor an array.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {

std::optional<std::string> jsonText(const Value& object);

}  // namespace platform

#pragma once
// platform::Value named without the JSON library: enough for a header that
// takes, returns or points to values in its declarations. A file that builds
// or reads one, or holds one in a class, includes platform/foundation/Value.h.
#include <nlohmann/json_fwd.hpp>

namespace platform {

// Keeps insertion order, as the dictionaries that reach the screens do.
using Value = nlohmann::ordered_json;

}  // namespace platform

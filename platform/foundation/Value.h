#pragma once
// Dictionaries, arrays and numbers from JSON and property lists, and raw bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Keeps insertion order, as the dictionaries that reach the screens do.
using Value = nlohmann::ordered_json;

using Bytes = std::vector<std::uint8_t>;

inline Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string toString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace platform

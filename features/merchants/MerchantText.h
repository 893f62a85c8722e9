#pragma once
// The merchant screens' texts of the string table.
#include <string>

namespace merchanttext {

// The text of `key` in the main string table; a missing key gives " ".
std::string localized(const std::string& key);

}  // namespace merchanttext

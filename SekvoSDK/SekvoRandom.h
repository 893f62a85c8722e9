#pragma once
#include <cstdint>
#include <string>

namespace sekvo {

// The magnitude of a 32-bit value from the cryptographic generator read as a
// signed number (0 .. 2^31).
std::uint64_t secureRandomMagnitude();
// `count` characters, each `alphabet[magnitude % alphabet.size()]`.
std::string secureRandomText(std::size_t count, const std::string& alphabet);

}  // namespace sekvo

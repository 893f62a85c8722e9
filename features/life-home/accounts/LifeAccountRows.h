#pragma once
// What the saved-account lists share: the badge colours, taken by row in
// turn, and the badge's text.
#include <array>
#include <string>

namespace LifeAccountRows {

inline constexpr std::array<const char*, 5> kBadgeColours = {"84ccc9", "b4d465", "00bcd5", "d1a93e", "ef7d6a"};
inline const char* badgeColour(long row) { return kBadgeColours[std::size_t(row % 5)]; }

// The alias's first character (one code point); "" for an empty alias.
inline std::string firstCharacter(const std::string& alias) {
    if (alias.empty()) return {};
    const unsigned char lead = static_cast<unsigned char>(alias[0]);
    const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return alias.substr(0, n);
}

}  // namespace LifeAccountRows

/*
 * Orders positions by section and then row, since the defaulted comparison follows field order:
 * 0-9 comes before 1-0.
 */
#pragma once
// A row (or item) in a section.
#include <compare>
#include <string>

namespace platform {

struct IndexPath {
    long section = 0;
    long row = 0;
    // Arguments come row first, fields section first.
    static IndexPath indexPathForRowInSection(long row, long section) { return {section, row}; }
    static IndexPath indexPathForItemInSection(long item, long section) { return {section, item}; }
    long item() const { return row; }
    auto operator<=>(const IndexPath&) const = default;
    std::string description() const { return std::to_string(section) + "-" + std::to_string(row); }
};

}  // namespace platform

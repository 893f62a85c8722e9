#pragma once
// A stand-in's picture of one item (a film's poster, a merchant's logo, a
// goods tile): a plain tile in a colour of its own with the item's name on
// it, so that each item shows a picture of its own and two items differ.
#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

class ItemTile {
public:
    // The PNG of the tile named `name`.
    static std::string png(const std::string& name);
    // The item's name of a picture's address "…/tile/<name>.png" (the name
    // percent-encoded UTF-8); none for any other address or a name that is
    // empty, holds a slash or is not UTF-8.
    static std::optional<std::string> nameInPath(std::string_view path);
};

}  // namespace sandbox

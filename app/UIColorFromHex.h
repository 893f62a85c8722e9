#pragma once
// An opaque colour from a 0xRRGGBB number.
#include <cstdint>

#include "platform/ui/Color.h"

class UIColorFromHex {
public:
    static platform::Color colorWithHex(std::uint32_t rgb) {
        return platform::Color::rgb(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
    }
};

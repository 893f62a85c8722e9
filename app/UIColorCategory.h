#pragma once
// Colours from hexadecimal texts of 3, 4, 6 or 8 digits ("#" allowed).
#include <cstdint>
#include <string>

#include "platform/ui/Color.h"

class UIColorCategory {
public:
    static constexpr const char* kInvalidColorException = "Invalid color value";
    // "RGB", "ARGB", "RRGGBB" or "AARRGGBB"; any other length raises
    // "Invalid color value".
    static platform::Color colorWithHexString(const std::string& text);
    // One component from 0 to 1: `length` digits at `start` (one digit doubled).
    static double colorComponentFromStartLength(const std::string& text, std::size_t start, std::size_t length);
};

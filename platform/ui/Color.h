#pragma once
// An RGBA colour with components from 0 to 1.
#include <optional>
#include <string>

namespace platform {

struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
    constexpr Color() = default;
    constexpr Color(double r, double g, double b, double a = 1) : red(r), green(g), blue(b), alpha(a) {}
    bool operator==(const Color&) const = default;

    static Color rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    static Color white(double w = 1, double a = 1) { return {w, w, w, a}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red_() { return {1, 0, 0, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2 / 3.0, 2 / 3.0, 2 / 3.0, 1}; }
    static Color darkGray() { return {1 / 3.0, 1 / 3.0, 1 / 3.0, 1}; }
    // The phone's default tint (a clear blue).
    // The tint of controls and bars: a blue that reads at 5:1 on the bars' near-white.
    static Color systemBlue() { return {0, 104 / 255.0, 214 / 255.0, 1}; }
    // "RRGGBB" or "#RRGGBB" (or with a trailing alpha byte); nothing for anything else.
    static std::optional<Color> fromHex(const std::string& text);

    Color withAlpha(double a) const { return {red, green, blue, a}; }
    bool isClear() const { return alpha <= 0; }
    std::string hex() const;  // "RRGGBB", or "RRGGBBAA" when not opaque
};

}  // namespace platform

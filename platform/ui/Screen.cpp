/*
 * Keeps one shared screen whose size and scale come from the settings, and derives its rectangles
 * from them on each call.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/foundation/Settings.h"

namespace platform {

// Built on the first call; settings changed later count only after reload().
Screen& Screen::mainScreen() {
    static Screen screen;
    return screen;
}

Screen::Screen() { reload(); }

void Screen::reload() {
    auto& s = Settings::shared();
    size_ = {s.real("ui.screen_width"), s.real("ui.screen_height")};
    scale_ = s.real("ui.screen_scale");
    // One bad dimension replaces both: 375 x 0 becomes 320 x 568.
    if (size_.width <= 0 || size_.height <= 0) size_ = {320, 568};
    if (scale_ <= 0) scale_ = 2;
}

Rect Screen::bounds() const { return {0, 0, size_.width, size_.height}; }
Rect Screen::applicationFrame() const { return {0, 20, size_.width, size_.height - 20}; }
double Screen::scale() const { return scale_; }
Rect Screen::nativeBounds() const { return {0, 0, size_.width * scale_, size_.height * scale_}; }
void Screen::setBrightness(double b) { brightness_ = std::clamp(b, 0.0, 1.0); }

}  // namespace platform

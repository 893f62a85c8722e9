#pragma once
// The phone's main screen: 320 x 568 points at scale 2 unless the settings
// "ui.screen_width", "ui.screen_height" and "ui.screen_scale" say otherwise.
#include "platform/ui/Geometry.h"

namespace platform {

class Screen {
public:
    static Screen& mainScreen();

    Rect bounds() const;
    Rect applicationFrame() const;  // below the 20-point status bar
    double scale() const;
    Rect nativeBounds() const;      // pixels, portrait
    double brightness() const { return brightness_; }
    void setBrightness(double b);

    // Reads the settings again (tests that switch phone sizes).
    void reload();

private:
    Screen();
    Size size_;
    double scale_ = 2;
    double brightness_ = 0.5;
};

}  // namespace platform

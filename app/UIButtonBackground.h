#pragma once
// A button's background colour per state, as a one-point image.
#include "platform/ui/Button.h"

class UIButtonBackground {
public:
    static void setBackgroundColorForState(platform::Button& button, const platform::Color& color, unsigned state);
};

#pragma once
// The numbered button styles of the design ("1" to "8", "10", "11"), the
// underlined text button and the round button.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform {
class Image;
}

class UIButtonButtonStyle {
public:
    // Backgrounds are images of the button's size at the time of the call.
    static void setButtonStyleAndTextAndTag(platform::Button& button, const std::string& style,
                                            const std::string& title, long tag);
    static void setDownLineButtonandTextAndTagAndColor(platform::Button& button, const std::string& title, int tag,
                                                       const platform::Color& color);
    static void setRoundButtonAndColor(platform::Button& button, const std::string& title, const platform::Color& color);
    // An image of the rectangle's size (its origin ignored).
    static std::shared_ptr<platform::Image> buttonImageFromColorFrame(const platform::Color& color,
                                                                      const platform::Rect& frame);
};

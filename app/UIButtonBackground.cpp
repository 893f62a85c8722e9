#include "app/UIButtonBackground.h"

#include "platform/ui/Image.h"

void UIButtonBackground::setBackgroundColorForState(platform::Button& button, const platform::Color& color,
                                                    unsigned state) {
    button.setBackgroundImageForState(platform::Image::imageWithColor(color, {1, 1}), state);
}

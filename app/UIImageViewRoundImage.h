#pragma once
// An image view turned into a coloured disc.
#include "platform/ui/ImageView.h"

class UIImageViewRoundImage {
public:
    static void setRoundImage(platform::ImageView& view, const platform::Color& color);
};

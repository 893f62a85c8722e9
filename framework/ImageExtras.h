#pragma once
// Image scaling for picked photos.
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class Image;
}

class ImageExtras {
public:
    // Drawn at scale 1 into `size`: scaled by the smaller ratio and centred
    // along the other axis when the sizes differ. Nothing when no image results.
    static std::shared_ptr<platform::Image> imageByScalingToSize(const platform::Image& image, platform::Size size);
};

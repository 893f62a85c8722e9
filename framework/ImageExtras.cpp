#include "framework/ImageExtras.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

using namespace platform;

std::shared_ptr<Image> ImageExtras::imageByScalingToSize(const Image& image, Size target) {
    std::shared_ptr<Image> scaled;
    if (target.width >= 1 && target.height >= 1) {
        auto context = GraphicsContext::makeBitmap(target, 1);
        Size size = image.size();
        Rect rect{{0, 0}, target};
        if (size != target && size.width > 0 && size.height > 0) {
            double factor = std::min(target.width / size.width, target.height / size.height);
            Size drawn{size.width * factor, size.height * factor};
            rect = {{(target.width - drawn.width) / 2, (target.height - drawn.height) / 2}, drawn};
        }
        image.drawInRect(context->cairo(), rect);
        scaled = context->makeImage();
    }
    if (!scaled) Log::system().warn("could not scale image");
    return scaled;
}

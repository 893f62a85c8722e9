#include "QuorinPlugIn/base/UIImagePBHelper.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

std::shared_ptr<platform::Image> UIImagePBHelper::pb_imageFromColor(const platform::Color& color) {
    return platform::Image::imageWithColor(color, {1, 1});
}

std::shared_ptr<platform::Image> UIImagePBHelper::pb_drawRectWithRoundCornerToSize(const platform::Image& image,
                                                                                   double radius, platform::Size size) {
    auto ctx = platform::GraphicsContext::makeBitmap(size, 0);
    ctx->addPath(platform::BezierPath::bezierPathWithRoundedRectCornerRadius({{0, 0}, size}, radius));
    ctx->clip();
    ctx->drawImageInRect(image, {{0, 0}, size});
    return ctx->makeImage();
}

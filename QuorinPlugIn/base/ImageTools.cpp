#include "QuorinPlugIn/base/ImageTools.h"

#include <algorithm>

#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/kit/ImageLoader.h"

using platform::Image;
using platform::Rect;
using platform::Size;

std::shared_ptr<Image> ImageTools::bundleImage(const std::string& name) {
    return name.empty() ? nullptr : Image::named(std::string(kBundle) + "/" + name);
}

void ImageTools::setBankIcon(const std::shared_ptr<platform::ImageView>& view, const std::string& bankNo) {
    if (!view) return;
    platform::ImageLoader::setImageWithURLPlaceholderImage(
        view, VeltoHttpRequest::serverOrigin() + "/didadi/images/bankicon/" + bankNo + ".png", bundleImage(kBankIconPlaceholder));
}

std::shared_ptr<Image> ImageTools::createImageWithColor(const platform::Color& color) {
    return createImageWithColorWithRect(color, {0, 0, 1, 1});
}

std::shared_ptr<Image> ImageTools::createImageWithColorWithRect(const platform::Color& color, const Rect& rect) {
    auto ctx = platform::GraphicsContext::makeBitmap(rect.size, 1);
    ctx->setFillColor(color);
    ctx->fillRect(rect);
    return ctx->makeImage();
}

namespace {

std::shared_ptr<Image> drawn(const Image& image, Size canvas, const Rect& at) {
    auto ctx = platform::GraphicsContext::makeBitmap(canvas, 1);
    ctx->drawImageInRect(image, at);
    return ctx->makeImage();
}

}  // namespace

std::shared_ptr<Image> ImageTools::scaleToSizeSize(const Image& image, Size size) {
    return drawn(image, size, {{0, 0}, size});
}

std::shared_ptr<Image> ImageTools::scaleImageToScale(const Image& image, float factor) {
    const Size size{image.size().width * factor, image.size().height * factor};
    return drawn(image, size, {{0, 0}, size});
}

Rect ImageTools::compressPlacement(Size image, Size target) {
    if (image.width == target.width && image.height == target.height) return {{0, 0}, image};
    const double fw = target.width / image.width, fh = target.height / image.height;
    const double f = std::max(fw, fh);
    const Size scaled{image.width * f, image.height * f};
    Rect at{{0, 0}, scaled};
    if (fw > fh) at.origin.y = (target.height - scaled.height) / 2;
    else if (fh > fw) at.origin.x = (target.width - scaled.width) / 2;
    return at;
}

std::shared_ptr<Image> ImageTools::imageCompressForSizeTargetSize(const Image& image, Size size) {
    return drawn(image, size, compressPlacement(image.size(), size));
}

std::shared_ptr<Image> ImageTools::imageCompressForWidthTargetWidth(const Image& image, double width) {
    const Size size{width, image.size().height * width / image.size().width};
    return drawn(image, size, {{0, 0}, size});
}

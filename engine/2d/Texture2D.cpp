#include "engine/2d/Texture2D.h"

#include "platform/ui/Image.h"

namespace cocos2d {

Texture2D* Texture2D::createWithImage(std::shared_ptr<platform::Image> image, const std::string& path) {
    if (!image) return nullptr;
    auto* t = new Texture2D();
    t->image_ = std::move(image);
    t->path_ = path;
    t->autorelease();
    return t;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh()));
}
int Texture2D::getPixelsWide() const { return image_ ? image_->pixelWidth() : 0; }
int Texture2D::getPixelsHigh() const { return image_ ? image_->pixelHeight() : 0; }

}  // namespace cocos2d

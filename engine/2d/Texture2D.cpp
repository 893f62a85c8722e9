/*
 * Wraps a platform image that is either handed over decoded or read from its file at the first
 * getImage call. The pixel size is fixed at creation, so layout can use a texture whose picture is
 * still undecoded.
 */
#include "engine/2d/Texture2D.h"

#include "engine/base/EngineLog.h"
#include "platform/ui/Image.h"

namespace cocos2d {

Texture2D* Texture2D::createWithImage(std::shared_ptr<platform::Image> image, const std::string& path) {
    if (!image) return nullptr;
    auto* t = new Texture2D();
    t->image_ = std::move(image);
    t->path_ = path;
    t->wide_ = t->image_->pixelWidth();
    t->high_ = t->image_->pixelHeight();
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithFile(const std::string& path, int pixelsWide, int pixelsHigh) {
    if (path.empty() || pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    auto* t = new Texture2D();
    t->pending_ = true;
    t->fromFile_ = true;
    t->path_ = path;
    t->wide_ = pixelsWide;
    t->high_ = pixelsHigh;
    t->autorelease();
    return t;
}

const std::shared_ptr<platform::Image>& Texture2D::getImage() const {
    if (pending_) {
        // Cleared before decoding, so a file that fails is tried and logged once; later calls
        // return null at once.
        pending_ = false;
        image_ = platform::Image::imageWithContentsOfFile(path_);
        if (!image_) engineLog("an image that does not decode: " + path_);
    }
    return image_;
}

std::size_t Texture2D::decodedBytes() const {
    return image_ ? image_->decodedBytes() : 0;
}

void Texture2D::releaseDecodedPixels() {
    // With no image there is nothing to free, and a failed decode is not set pending again.
    if (!fromFile_ || !image_) return;
    image_.reset();
    pending_ = true;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh()));
}
int Texture2D::getPixelsWide() const { return wide_; }
int Texture2D::getPixelsHigh() const { return high_; }

}  // namespace cocos2d

#pragma once
// A decoded picture that sprites draw from; one pixel is one point. A texture
// made from a file with its size known may wait to decode until it is first
// drawn, so that sheets loaded ahead of their scene cost no memory until then.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace platform {
class Image;
}

namespace cocos2d {

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(std::shared_ptr<platform::Image> image, const std::string& path = {});
    // Decoded from `path` when its picture is first asked for; null after that if it does not decode.
    static Texture2D* createWithFile(const std::string& path, int pixelsWide, int pixelsHigh);
    const std::shared_ptr<platform::Image>& getImage() const;
    Size getContentSize() const;
    int getPixelsWide() const;
    int getPixelsHigh() const;
    const std::string& getPath() const { return path_; }
    bool isDecoded() const { return image_ != nullptr; }
    // Bytes of its decoded pixels (nothing before it is decoded).
    std::size_t decodedBytes() const;
    // A texture made by createWithFile gives back its pixels, to decode them
    // again when next drawn; one made from an image keeps them.
    void releaseDecodedPixels();

private:
    Texture2D() = default;
    mutable std::shared_ptr<platform::Image> image_;
    mutable bool pending_ = false;  // made from a file that was not decoded yet
    bool fromFile_ = false;         // made by createWithFile: its pixels can be read again
    std::string path_;
    int wide_ = 0, high_ = 0;
};

}  // namespace cocos2d

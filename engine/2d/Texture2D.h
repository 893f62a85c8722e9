#pragma once
// A decoded picture that sprites draw from; one pixel is one point.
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
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }
    Size getContentSize() const;
    int getPixelsWide() const;
    int getPixelsHigh() const;
    const std::string& getPath() const { return path_; }

private:
    Texture2D() = default;
    std::shared_ptr<platform::Image> image_;
    std::string path_;
};

}  // namespace cocos2d

#pragma once
// Plain colour images and scaled copies, drawn at one pixel per point, and
// the lookup of the plug-in's own images.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Image;
class ImageView;
}  // namespace platform

class ImageTools {
public:
    static constexpr const char* kBundle = "QuorinLibBundle.bundle";
    // "QuorinLibBundle.bundle/<name>"; nothing when the bundle lacks it.
    static std::shared_ptr<platform::Image> bundleImage(const std::string& name);
    static constexpr const char* kBankIconPlaceholder = "initbankcard.png";
    // The bank's icon from the pay server's icon folder, loaded in the
    // background; the placeholder shows until it arrives.
    static void setBankIcon(const std::shared_ptr<platform::ImageView>& view, const std::string& bankNo);

    static std::shared_ptr<platform::Image> createImageWithColor(const platform::Color& color);
    static std::shared_ptr<platform::Image> createImageWithColorWithRect(const platform::Color& color,
                                                                         const platform::Rect& rect);
    static std::shared_ptr<platform::Image> scaleToSizeSize(const platform::Image& image, platform::Size size);
    static std::shared_ptr<platform::Image> scaleImageToScale(const platform::Image& image, float factor);
    // Fills the size with the proportions kept, centred; the overflow is cut off.
    static std::shared_ptr<platform::Image> imageCompressForSizeTargetSize(const platform::Image& image,
                                                                           platform::Size size);
    // The placement imageCompressForSizeTargetSize draws the image at.
    static platform::Rect compressPlacement(platform::Size image, platform::Size target);
    static std::shared_ptr<platform::Image> imageCompressForWidthTargetWidth(const platform::Image& image, double width);
};

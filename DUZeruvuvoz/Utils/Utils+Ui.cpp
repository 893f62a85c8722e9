// The utility class's text-field cut, text size and image helpers.
#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "DUZeruvuvoz/Utils/Utils.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"

// Weighs the text one UTF-16 unit at a time and leaves the field untouched while the total stays
// within the limit. With limit 4, "abcde" reaches 5 at its last letter and becomes "abcd"; "a12"
// reaches 5 at the "2" and becomes "a1", of weight 3.
void Utils::getTextFieldLengthWithLength(platform::TextField& field, std::int32_t limit) {
    auto units = platform::Text::utf16(field.text());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t c = units[i];
        total += ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) ? 1 : 2;
        if (total > limit) {
            field.setText(platform::Text::utf8(units.substr(0, i)));
            return;
        }
    }
}

platform::Size Utils::calcSizeForStrWithFont(const std::string& text, const platform::Font& font) {
    // The huge box puts no practical bound on width or height, so the text is measured at its
    // natural size.
    return platform::TextLayout::sizeWithFontConstrainedToSize(text, font, platform::Size{FLT_MAX, FLT_MAX});
}

std::shared_ptr<platform::Image> Utils::allocImageById(const std::string& name) {
    auto resources = platform::Files::resourcesDir();
    std::error_code ec;
    auto doubled = resources / (name + "@2x.png");
    // The error code keeps exists from throwing. A doubled file that exists but cannot be read
    // also falls through to the plain one.
    if (std::filesystem::exists(doubled, ec))
        if (auto bytes = platform::Files::read(doubled)) return platform::Image::imageWithData(*bytes, 2);
    return platform::Image::imageWithContentsOfFile(resources / (name + ".png"));
}

namespace {
// Scaled by the larger ratio and centred in a bitmap of the target size.
std::shared_ptr<platform::Image> filled(const std::shared_ptr<platform::Image>& image, platform::Size size,
                                        bool keepWhenSized) {
    if (!image) return nullptr;
    auto from = image->size();
    // Both sides are divisors in the scale below, so an image without area is turned away first.
    if (from.width <= 0 || from.height <= 0) return nullptr;
    platform::Rect rect{{0, 0}, from};
    if (!(keepWhenSized && from.width == size.width && from.height == size.height)) {
        // The larger ratio covers the whole target and lets the other side overflow. A 100 by 50
        // image for 60 by 60 has ratios 0.6 and 1.2; at 1.2 it becomes 120 by 60, and its x origin
        // of -30 cuts 30 off each side.
        double scale = std::max(size.width / from.width, size.height / from.height);
        platform::Size drawn{from.width * scale, from.height * scale};
        rect = platform::Rect{{(size.width - drawn.width) / 2, (size.height - drawn.height) / 2}, drawn};
    }
    // The bitmap takes over the source image's scale. The result must be fetched before the
    // context is ended, and begin and end must stay paired on every path.
    platform::GraphicsContext::beginImageContextWithOptions(size, false, image->scale());
    if (auto* context = platform::GraphicsContext::currentContext()) image->drawInRect(context->cairo(), rect);
    auto out = platform::GraphicsContext::imageFromCurrentImageContext();
    platform::GraphicsContext::endImageContext();
    return out;
}
}  // namespace

std::shared_ptr<platform::Image> Utils::imageFillsize(const std::shared_ptr<platform::Image>& image,
                                                      platform::Size size) {
    return filled(image, size, false);
}

std::shared_ptr<platform::Image> Utils::imageByScalingAndCroppingForSizeAndSourceImage(
    platform::Size size, const std::shared_ptr<platform::Image>& image) {
    return filled(image, size, true);
}

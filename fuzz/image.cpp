// Image decoding of pictures from outside (PNG and JPEG), and the pixels of
// what decodes.
#include "FuzzSupport.h"
#include "platform/ui/Image.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = platform::Image::imageWithData(platform::Bytes(data, data + size));
    if (!image) return 0;
    const int width = image->pixelWidth(), height = image->pixelHeight();
    pelix_fuzz::require(width > 0 && height > 0);
    image->colorAtPixel(width - 1, height - 1);
    // Small pictures go through the drawing paths the screens use.
    if (std::int64_t(width) * height <= 256 * 256) image->resizedTo({8, 8});
    return 0;
}

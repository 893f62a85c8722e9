// The image picker's pages on this phone: the library page lists the
// saved-photos album, the camera's shutter takes the simulated camera's
// picture (the file named by "device.camera_photo_file", else a plain grey
// frame of the camera's 4:3 shape).
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerSources.h"

namespace platform {
namespace {

std::vector<ImagePickerLibraryPhoto> albumPhotos() {
    std::vector<ImagePickerLibraryPhoto> photos;
    for (const auto& asset : ALAssetsLibrary().savedPhotos()) {
        if (asset->type() != ALAssetTypePhoto) continue;
        auto representation = asset->defaultRepresentation();
        photos.push_back({representation->filename(), asset->url(), [representation] {
                              Bytes data(static_cast<std::size_t>(representation->size()));
                              if (data.empty() || representation->getBytesFromOffsetLength(data.data(), 0, data.size()) != data.size())
                                  return std::shared_ptr<Image>();
                              return Image::imageWithData(data);
                          }});
    }
    return photos;
}

std::shared_ptr<Image> cameraShot() {
    const std::string file = Settings::shared().string("device.camera_photo_file");
    if (!file.empty())
        if (auto image = Image::imageWithContentsOfFile(file)) return image;
    return Image::imageWithColor(Color(0.55, 0.55, 0.55, 1), {640, 480});
}

const ImagePickerSourcesRegistration registeredDeviceSources{ImagePickerSources{albumPhotos, cameraShot}};

}  // namespace
}  // namespace platform

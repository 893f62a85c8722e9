#pragma once
// Where the image picker's pages take their pictures from, apart from the
// picker: the device layer registers them without reading the view tree.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Image;

// A picture the library page offers.
struct ImagePickerLibraryPhoto {
    std::string title;         // its file name
    std::string referenceURL;  // the library's address
    std::function<std::shared_ptr<Image>()> load;
};

// Where the picker's pages take pictures from.
struct ImagePickerSources {
    std::function<std::vector<ImagePickerLibraryPhoto>()> libraryPhotos;
    std::function<std::shared_ptr<Image>()> cameraShot;
};

// A static object of this type installs the sources of a linked component.
struct ImagePickerSourcesRegistration {
    explicit ImagePickerSourcesRegistration(ImagePickerSources sources);
};

}  // namespace platform

#pragma once
// The system's photo picker, presented modally: the photo library (or the
// saved-photos album) or the camera. The user's choice goes to the delegate
// once per presentation: the original image with its library reference
// address (none for a camera shot), or a cancel. Here the user is a test or
// the simulated phone: pickImage and cancel answer for them. Whether there
// is a camera is the setting "device.camera_available".
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NavigationController.h"

namespace platform {

class Image;
class ImagePickerController;

enum class ImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

inline constexpr const char* ImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* ImagePickerControllerReferenceURL = "UIImagePickerControllerReferenceURL";
inline constexpr const char* ImagePickerControllerMediaType = "UIImagePickerControllerMediaType";

// What was picked.
struct ImagePickerMediaInfo {
    std::string mediaType = "public.image";
    std::shared_ptr<Image> originalImage;
    std::optional<std::string> referenceURL;  // the library's address of the photo
    // The information as text, for a log line.
    std::string description() const;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                                    const ImagePickerMediaInfo&) {}
    // Without an override the picker dismisses itself.
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

class ImagePickerController : public NavigationController {
public:
    ImagePickerController();
    const char* className() const override { return "ImagePickerController"; }

    static bool isSourceTypeAvailable(ImagePickerControllerSourceType type);

    ImagePickerControllerSourceType sourceType() const { return sourceType_; }
    // Raises "NSInvalidArgumentException" for a source that is not available.
    void setSourceType(ImagePickerControllerSourceType type);
    std::weak_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> d) { delegate_ = std::move(d); }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool e) { allowsEditing_ = e; }

    // The user's answers; false once this presentation was answered.
    bool pickImage(std::shared_ptr<Image> image, std::optional<std::string> referenceURL = std::nullopt);
    bool cancel();
    bool isAnswered() const { return answered_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    ImagePickerControllerSourceType sourceType_ = ImagePickerControllerSourceType::PhotoLibrary;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    bool allowsEditing_ = false;
    bool answered_ = false;
};

}  // namespace platform

#pragma once
// The system's photo picker, presented modally: the photo library (or the
// saved-photos album) or the camera. The user's choice goes to the delegate
// once per presentation: the media type, the original image (and the edited
// one when editing is allowed) with its library reference address (none for
// a camera shot), or a cancel. Here the user is a test or the simulated
// phone: pickImage, finishPicking and cancel answer for them, or the answer
// set for the next presentation comes on the main loop's turn after the
// picker appeared. On the phone the picker's page lists the photo library's
// pictures (or has the camera's shutter) from the sources the device layer
// registers; a library without pictures, or a phone without a camera, says
// so on the page. Every presentation is recorded. Whether there is a camera is
// the setting "device.camera_available". Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImagePickerSources.h"
#include "platform/ui/NavigationController.h"

namespace platform {

class Image;
class ImagePickerController;

enum class ImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

inline constexpr const char* ImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* ImagePickerControllerReferenceURL = "UIImagePickerControllerReferenceURL";
inline constexpr const char* ImagePickerControllerMediaType = "UIImagePickerControllerMediaType";
inline constexpr const char* ImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";
inline constexpr const char* ImagePickerMediaTypeImage = "public.image";
inline constexpr const char* ImagePickerMediaTypeMovie = "public.movie";

// What was picked.
struct ImagePickerMediaInfo {
    std::string mediaType = ImagePickerMediaTypeImage;
    std::shared_ptr<Image> originalImage;
    std::optional<std::string> referenceURL;  // the library's address of the photo
    std::shared_ptr<Image> editedImage = nullptr;  // only when the picker allows editing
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

// The user's answer to the next presentation (tests): a cancel, or the media
// picked. Without an edited image, an editing picker hands the original as
// edited (the simulated editor keeps the whole picture).
struct ImagePickerResult {
    bool cancelled = false;
    ImagePickerMediaInfo info;
    static ImagePickerResult cancel() { return ImagePickerResult{true, {}}; }
    static ImagePickerResult image(std::shared_ptr<Image> image, std::optional<std::string> referenceURL = std::nullopt);
};

struct ImagePickerPresentation {
    ImagePickerControllerSourceType sourceType;
    bool allowsEditing;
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
    bool finishPicking(ImagePickerMediaInfo info);
    bool cancel();
    bool isAnswered() const { return answered_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    static void setNextResult(std::optional<ImagePickerResult> result);
    static void setSources(ImagePickerSources sources);
    static const ImagePickerSources& sources();
    // Every presentation since the last reset, oldest first.
    static std::vector<ImagePickerPresentation> presentations();
    static void reset();

private:
    ImagePickerControllerSourceType sourceType_ = ImagePickerControllerSourceType::PhotoLibrary;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    bool allowsEditing_ = false;
    bool answered_ = false;
};

}  // namespace platform

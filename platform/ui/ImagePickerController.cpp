#include "platform/ui/ImagePickerController.h"

#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

namespace {
const RegisterViewController<ImagePickerController> registered("ImagePickerController");

std::optional<ImagePickerResult>& nextResult() {
    static std::optional<ImagePickerResult> result;
    return result;
}
std::vector<ImagePickerPresentation>& presented() {
    static std::vector<ImagePickerPresentation> all;
    return all;
}

// The picker's own page: the album or the viewfinder, with a cancel button.
class PickerPage : public ViewController {
public:
    explicit PickerPage(std::weak_ptr<ImagePickerController> picker, std::string title) : picker_(std::move(picker)) {
        setTitle(title);
    }
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        std::weak_ptr<ImagePickerController> weak = picker_;
        navigationItem()->setRightBarButtonItem(
            std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
                if (auto picker = weak.lock()) picker->cancel();
            }));
    }

private:
    std::weak_ptr<ImagePickerController> picker_;
};
}  // namespace

std::string ImagePickerMediaInfo::description() const {
    std::string text = "{" + std::string(ImagePickerControllerMediaType) + " = " + mediaType;
    if (originalImage)
        text += "; " + std::string(ImagePickerControllerOriginalImage) + " = image " +
                std::to_string(static_cast<long>(originalImage->size().width)) + "x" +
                std::to_string(static_cast<long>(originalImage->size().height));
    if (editedImage) text += "; " + std::string(ImagePickerControllerEditedImage) + " = image";
    if (referenceURL) text += "; " + std::string(ImagePickerControllerReferenceURL) + " = " + *referenceURL;
    return text + "}";
}

ImagePickerResult ImagePickerResult::image(std::shared_ptr<Image> image, std::optional<std::string> referenceURL) {
    ImagePickerResult result;
    result.info.originalImage = std::move(image);
    result.info.referenceURL = std::move(referenceURL);
    return result;
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewControllerAnimatedCompletion(true);
}

ImagePickerController::ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType type) {
    if (type == ImagePickerControllerSourceType::Camera) return Settings::shared().boolean("device.camera_available");
    return true;
}

void ImagePickerController::setSourceType(ImagePickerControllerSourceType type) {
    if (!isSourceTypeAvailable(type)) throw Exception("NSInvalidArgumentException", "Source type is not available");
    sourceType_ = type;
}

void ImagePickerController::viewDidLoad() {
    NavigationController::viewDidLoad();
    std::string title = sourceType_ == ImagePickerControllerSourceType::Camera ? "拍照" : "照片";
    pushViewControllerAnimated(std::make_shared<PickerPage>(sharedAs<ImagePickerController>(), title), false);
}

void ImagePickerController::viewWillAppear(bool animated) {
    NavigationController::viewWillAppear(animated);
    answered_ = false;
    presented().push_back({sourceType_, allowsEditing_});
}

void ImagePickerController::viewDidAppear(bool animated) {
    NavigationController::viewDidAppear(animated);
    auto result = std::exchange(nextResult(), std::nullopt);
    if (!result) return;
    std::weak_ptr<ImagePickerController> weak = sharedAs<ImagePickerController>();
    Dispatch::main().async([weak, result = std::move(*result)] {
        auto picker = weak.lock();
        if (!picker) return;
        if (result.cancelled) picker->cancel();
        else picker->finishPicking(result.info);
    });
}

bool ImagePickerController::pickImage(std::shared_ptr<Image> image, std::optional<std::string> referenceURL) {
    return finishPicking(ImagePickerResult::image(std::move(image), std::move(referenceURL)).info);
}

bool ImagePickerController::finishPicking(ImagePickerMediaInfo info) {
    if (answered_) return false;
    answered_ = true;
    if (sourceType_ == ImagePickerControllerSourceType::Camera) info.referenceURL.reset();
    if (!allowsEditing_) info.editedImage.reset();
    else if (!info.editedImage) info.editedImage = info.originalImage;
    if (auto d = delegate_.lock()) d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
    return true;
}

void ImagePickerController::setNextResult(std::optional<ImagePickerResult> result) { nextResult() = std::move(result); }

std::vector<ImagePickerPresentation> ImagePickerController::presentations() { return presented(); }

void ImagePickerController::reset() {
    nextResult().reset();
    presented().clear();
}

bool ImagePickerController::cancel() {
    if (answered_) return false;
    answered_ = true;
    if (auto d = delegate_.lock()) d->imagePickerControllerDidCancel(*this);
    else dismissViewControllerAnimatedCompletion(true);
    return true;
}

}  // namespace platform

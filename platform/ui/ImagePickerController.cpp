/*
 * Runs a modal photo picker whose answer may come from a tapped row, a direct call or a result set
 * beforehand. viewDidLoad pushes one page for the current source type, so the source has to be
 * chosen before the view loads. All these answers end in finishPicking or cancel, which share the
 * answered_ flag: the first one after an appearance reaches the delegate and later ones return
 * false. The installed sources, the preset result and the record of presentations are shared by
 * all pickers in the process.
 */
#include "platform/ui/ImagePickerController.h"

#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

namespace {
const RegisterViewController<ImagePickerController> registeredImagePickerController("ImagePickerController");

// Holds at most one waiting answer; viewDidAppear takes it out, so it serves a single appearance.
std::optional<ImagePickerResult>& nextResult() {
    static std::optional<ImagePickerResult> result;
    return result;
}
std::vector<ImagePickerPresentation>& presented() {
    static std::vector<ImagePickerPresentation> all;
    return all;
}
// Built on first use, because registration objects in other source files may install their sources
// during static initialization, in an order the language does not fix.
ImagePickerSources& installedSources() {
    static ImagePickerSources sources;
    return sources;
}

// The picker's own page: the album's pictures or the camera's shutter, with
// a cancel button.
class PickerPage : public ViewController {
public:
    // The picker holds this page on its navigation stack, so the page refers back weakly; a strong
    // pointer would form a cycle and keep both alive.
    PickerPage(std::weak_ptr<ImagePickerController> picker, bool camera) : picker_(std::move(picker)), camera_(camera) {
        setTitle(camera ? "拍照" : "照片");
        setEdgesForExtendedLayout(RectEdgeNone);  // the rows start under the bar
    }
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        // The handlers capture this copy rather than the page itself, so they do nothing once the
        // picker is gone.
        std::weak_ptr<ImagePickerController> weak = picker_;
        navigationItem()->setRightBarButtonItem(
            std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
                if (auto picker = weak.lock()) picker->cancel();
            }));
        // Read once, as the page loads: sources installed later do not change a page already
        // built.
        const auto& sources = ImagePickerController::sources();
        if (camera_) {
            if (!sources.cameraShot) return sayWhyEmpty("相机不可用", "这台设备上没有可以拍照的相机。");
            // The shot function is copied into the row, so replacing the sources later does not
            // leave the row with a dangling reference.
            addRow("拍摄", [weak, shot = sources.cameraShot] {
                if (auto picker = weak.lock()) picker->pickImage(shot());
            });
            return;
        }
        if (sources.libraryPhotos)
            for (const auto& photo : sources.libraryPhotos())
                addRow(photo.title, [weak, photo] {
                    // The picture is loaded on the tap, not while the list is built. An entry
                    // without a loader still answers, with a null image.
                    if (auto picker = weak.lock()) picker->pickImage(photo.load ? photo.load() : nullptr, photo.referenceURL);
                });
        // An album without pictures says so, rather than showing a blank page.
        if (rows_ == 0) sayWhyEmpty("无照片或视频", "拍摄的照片和存到相册的图片会显示在这里。");
    }

private:
    void sayWhyEmpty(const std::string& title, const std::string& detail) {
        const double width = view()->bounds().width();
        auto heading = std::make_shared<Label>(Rect{20, 120, width - 40, 26});
        heading->setText(title);
        heading->setFont(Font::boldSystemFontOfSize(20));
        heading->setTextColor(Color::rgb(110, 110, 110));
        heading->setTextAlignment(TextAlignment::Center);
        view()->addSubview(heading);
        auto words = std::make_shared<Label>(Rect{20, 154, width - 40, 40});
        words->setText(detail);
        words->setFont(Font::systemFontOfSize(14));
        words->setTextColor(Color::rgb(110, 110, 110));
        words->setTextAlignment(TextAlignment::Center);
        words->setNumberOfLines(0);
        view()->addSubview(words);
    }
    // Rows are stacked by the running count: the first lies at y 0, the third at 88. The count
    // also tells viewDidLoad whether the album was empty.
    void addRow(const std::string& title, std::function<void()> action) {
        const double width = view()->bounds().width();
        auto button = std::make_shared<Button>(Rect{0, 44.0 * double(rows_++), width, 44});
        button->setTitleForState(title);
        button->setTitleColorForState(Color::black());
        button->addTargetActionForControlEvents([action = std::move(action)](Control&) { action(); },
                                                ControlEventTouchUpInside);
        view()->addSubview(button);
    }
    std::weak_ptr<ImagePickerController> picker_;
    bool camera_;
    int rows_ = 0;
};
}  // namespace

// Absent parts are left out and the size is in points with fractions dropped, as in
// {UIImagePickerControllerMediaType = public.image; UIImagePickerControllerOriginalImage = image
// 640x480}.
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

// The check comes before the assignment, so a refused source leaves the previous one in place.
void ImagePickerController::setSourceType(ImagePickerControllerSourceType type) {
    if (!isSourceTypeAvailable(type)) throw Exception("NSInvalidArgumentException", "Source type is not available");
    sourceType_ = type;
}

void ImagePickerController::viewDidLoad() {
    NavigationController::viewDidLoad();
    pushViewControllerAnimated(std::make_shared<PickerPage>(sharedAs<ImagePickerController>(),
                                                            sourceType_ == ImagePickerControllerSourceType::Camera),
                               false);
}

// Clearing the flag here lets one picker object be presented again and answered again. The record
// keeps the source and editing setting as they are at this moment.
void ImagePickerController::viewWillAppear(bool animated) {
    NavigationController::viewWillAppear(animated);
    answered_ = false;
    presented().push_back({sourceType_, allowsEditing_});
}

void ImagePickerController::viewDidAppear(bool animated) {
    NavigationController::viewDidAppear(animated);
    // Taken out even before it is delivered, so a second picker that appears meanwhile does not
    // receive the same answer.
    auto result = std::exchange(nextResult(), std::nullopt);
    if (!result) return;
    std::weak_ptr<ImagePickerController> weak = sharedAs<ImagePickerController>();
    // Deferred so that the delegate, which may dismiss the picker, is not called from inside
    // viewDidAppear. The picker may be gone by then, hence the weak pointer.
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

// Brings the information into line with the picker's settings before handing it over: a camera
// shot loses its reference address, and an edited image is passed on only when editing is allowed.
bool ImagePickerController::finishPicking(ImagePickerMediaInfo info) {
    if (answered_) return false;
    // Set before the delegate is called, so an answer given from within the delegate's method is
    // refused.
    answered_ = true;
    if (sourceType_ == ImagePickerControllerSourceType::Camera) info.referenceURL.reset();
    if (!allowsEditing_) info.editedImage.reset();
    else if (!info.editedImage) info.editedImage = info.originalImage;
    // Nothing here dismisses the picker after a pick; that is left to the delegate.
    if (auto d = delegate_.lock()) d->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
    return true;
}

ImagePickerSourcesRegistration::ImagePickerSourcesRegistration(ImagePickerSources sources) {
    ImagePickerController::setSources(std::move(sources));
}

void ImagePickerController::setSources(ImagePickerSources sources) { installedSources() = std::move(sources); }

const ImagePickerSources& ImagePickerController::sources() { return installedSources(); }

void ImagePickerController::setNextResult(std::optional<ImagePickerResult> result) { nextResult() = std::move(result); }

std::vector<ImagePickerPresentation> ImagePickerController::presentations() { return presented(); }

// Leaves the installed sources alone, as they belong to the device layer and not to one test.
void ImagePickerController::reset() {
    nextResult().reset();
    presented().clear();
}

// A live delegate decides about dismissal, and its default method dismisses; without one the
// picker dismisses itself here.
bool ImagePickerController::cancel() {
    if (answered_) return false;
    answered_ = true;
    if (auto d = delegate_.lock()) d->imagePickerControllerDidCancel(*this);
    else dismissViewControllerAnimatedCompletion(true);
    return true;
}

}  // namespace platform

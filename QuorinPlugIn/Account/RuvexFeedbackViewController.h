#pragma once
// The feedback form, presented in a navigation controller of its own with
// the screenshot to attach: a description of at most 240 characters (return
// only closes the keyboard) and up to eight photos. A text alone goes to the
// plug-in server; with photos, text and photos go to the photo-upload
// service. Its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <vector>

#include "QuorinPlugIn/Account/HWComposePhotosView.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TextView.h"

class HWPlaceholderTextView;
namespace platform {
class Label;
}

class RuvexFeedbackViewController : public RuvexBaseViewController,
                                    public platform::TextViewDelegate,
                                    public platform::ImagePickerControllerDelegate,
                                    public HWComposePhotosViewDelegate {
public:
    static constexpr const char* kClassName = "RuvexFeedbackViewController";
    static constexpr const char* kEmptyText = "请填写您的意见和建议";
    static constexpr std::size_t kMaxLength = 240;
    RuvexFeedbackViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // The screenshot to attach.
    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Image> image) { image_ = std::move(image); }
    std::shared_ptr<HWPlaceholderTextView> textView();
    std::shared_ptr<platform::Label> textCountLabel();
    const std::shared_ptr<HWComposePhotosView>& composePhotosView();
    const std::vector<platform::Bytes>& composePhotos() const { return composePhotos_; }
    bool hasComposePhotos() const { return hasComposePhotos_; }
    bool isTextViewHasChar() const { return isTextViewHasChar_; }

    // The form reacts to a screenshot itself: no prompt over it.
    void userDidTakeScreenshot(const platform::Notification&) override {}
    void RightAction(platform::Control&) override { processSendComposeButtonState(); }
    void updateTextCountLabel();
    void processSendComposeButtonState();
    void processSendComposeButtonStateReplacementText(platform::Range range, const std::string& text);
    void startUpload();
    void processStatusCodeData(int status, const platform::Bytes& body);
    void back();
    void actionNavBackFeed();
    // The number of bytes of the text's UTF-16 form that are not zero.
    static int convertToInt(const std::string& text);
    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    bool textViewShouldChangeTextInRangeReplacementText(platform::TextView& view, platform::Range range,
                                                        const std::string& text) override;
    void textViewDidChange(platform::TextView&) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;

    void composePhotosViewDidClickAddPhoto(HWComposePhotosView&) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                            const platform::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

private:
    std::size_t textLength();

    std::shared_ptr<platform::Image> image_;
    std::weak_ptr<HWPlaceholderTextView> textView_;
    std::weak_ptr<platform::Label> textCountLabel_;
    std::shared_ptr<HWComposePhotosView> composePhotosView_;
    std::vector<platform::Bytes> composePhotos_;
    bool hasComposePhotos_ = false;
    bool isTextViewHasChar_ = false;
};

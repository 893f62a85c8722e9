#include "QuorinPlugIn/Account/RuvexFeedbackViewController.h"

#include <chrono>

#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/HWPlaceholderTextView.h"
#include "QuorinPlugIn/base/PickedPhotoFormat.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexNSMutableURLRequestTool.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace std::chrono_literals;

void RuvexFeedbackViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreateCommonNav("PayNavView");
    if (auto bar = viewBaseNav()) {
        if (auto title = bar->lblTitle()) title->setText("反馈");
        if (auto right = bar->btnRight()) {
            right->setHidden(false);
            right->setImageForState(nullptr);
            right->setTitleForState("提交");
        }
    }
    view()->setBackgroundColor(platform::Color::rgb(245, 245, 245));
    // setupTextView
    auto text = textView();
    text->setDelegate(std::weak_ptr<platform::TextViewDelegate>(sharedAs<RuvexFeedbackViewController>()));
    text->becomeFirstResponder();
    isTextViewHasChar_ = !text->text().empty();
    // setupTextCountLabel
    textCountLabel();
    updateTextCountLabel();
    // setupComposePhotosView
    composePhotosView()->setDelegate(std::weak_ptr<HWComposePhotosViewDelegate>(sharedAs<RuvexFeedbackViewController>()));
    if (image_) composePhotosView()->addPhoto(image_);
    ReplaceLeftTarget(&RuvexFeedbackViewController::back);
}

std::shared_ptr<HWPlaceholderTextView> RuvexFeedbackViewController::textView() {
    if (auto existing = textView_.lock()) return existing;
    auto text = HWPlaceholderTextView::placeholderTextViewWithTextViewPalceHolder("请描述你的问题?");
    text->setTextViewPalceHolderColor(platform::Color::gray());
    text->setBackgroundColor(platform::Color::white());
    text->setFrame({8, 16, platform::Screen::mainScreen().bounds().width() - 16, 150});
    text->setFont(platform::Font::systemFontOfSize(14));
    text->layer()->setCornerRadius(8);
    view()->addSubview(text);
    textView_ = text;
    return text;
}

std::shared_ptr<platform::Label> RuvexFeedbackViewController::textCountLabel() {
    if (auto existing = textCountLabel_.lock()) return existing;
    auto label = std::make_shared<platform::Label>();
    label->setTextColor(platform::Color::rgb(174, 175, 175));
    label->setFont(platform::Font::systemFontOfSize(11));
    view()->addSubview(label);
    textCountLabel_ = label;
    return label;
}

const std::shared_ptr<HWComposePhotosView>& RuvexFeedbackViewController::composePhotosView() {
    if (!composePhotosView_) {
        composePhotosView_ = HWComposePhotosView::create();
        view()->addSubview(composePhotosView_);
    }
    return composePhotosView_;
}

void RuvexFeedbackViewController::viewWillLayoutSubviews() {
    RuvexBaseViewController::viewWillLayoutSubviews();
    auto label = textCountLabel();
    const double width = platform::Screen::mainScreen().bounds().width();
    label->setFrame({width - 40, textView()->frame().maxY() + 6, 25, label->font().lineHeight()});
    const auto bounds = view()->bounds();
    composePhotosView()->setFrame({7, label->frame().maxY() + 6, bounds.width() - 14, bounds.height()});
}

std::size_t RuvexFeedbackViewController::textLength() { return platform::Text::utf16Length(textView()->text()); }

void RuvexFeedbackViewController::updateTextCountLabel() {
    const std::size_t length = textLength();
    textCountLabel()->setText(std::to_string(length >= kMaxLength ? 0 : kMaxLength - length));
}

void RuvexFeedbackViewController::processSendComposeButtonStateReplacementText(platform::Range, const std::string& text) {
    const std::size_t length = textLength();
    const bool clears = (text.empty() && length <= 1) || (text == "\n" && length == 0);
    isTextViewHasChar_ = !clears;
}

bool RuvexFeedbackViewController::textViewShouldChangeTextInRangeReplacementText(platform::TextView& view,
                                                                                 platform::Range range,
                                                                                 const std::string& text) {
    processSendComposeButtonStateReplacementText(range, text);
    if (text.empty()) return true;
    if (text == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return textLength() < kMaxLength;
}

void RuvexFeedbackViewController::textViewDidChange(platform::TextView&) {
    updateTextCountLabel();
    isTextViewHasChar_ = !textView()->text().empty();
}

void RuvexFeedbackViewController::textViewDidEndEditing(platform::TextView& view) {
    view.resignFirstResponder();
    isTextViewHasChar_ = !view.text().empty();
}

void RuvexFeedbackViewController::scrollViewWillBeginDragging(platform::ScrollView&) { view()->endEditing(true); }

void RuvexFeedbackViewController::processSendComposeButtonState() {
    if (!isTextViewHasChar_) {
        ShowMessageBox(kEmptyText);
        return;
    }
    composePhotos_ = composePhotosView()->getphotos();
    hasComposePhotos_ = !composePhotos_.empty();
    if (!hasComposePhotos_) {
        VeltoHttpRequest::sharedClient()->startUploadFeedBackMessageWithDelegate(textView()->text(), asDelegate());
        return;
    }
    startUpload();
}

void RuvexFeedbackViewController::startUpload() {
    PopLoadingDialog::show();
    std::vector<std::shared_ptr<RuvexPicDataModel>> pictures;
    for (std::size_t i = 0; i < composePhotos_.size(); ++i)
        pictures.push_back(
            RuvexPicDataModel::picDataModelWithPicDataFilename(composePhotos_[i], "filename" + std::to_string(i) + ".png"));
    // The data went into the request: the photos stay only as the grid's images.
    composePhotos_.clear();
    std::weak_ptr<RuvexFeedbackViewController> weak = sharedAs<RuvexFeedbackViewController>();
    RuvexNSMutableURLRequestTool::startUploadWithPolicyPicturesCompletion(
        RuvexNSMutableURLRequestTool::feedbackPolicy(pictures.size(), textView()->text()), pictures,
        [weak](int status, const platform::Bytes& body) {
            if (auto screen = weak.lock()) screen->processStatusCodeData(status, body);
        });
}

void RuvexFeedbackViewController::processStatusCodeData(int status, const platform::Bytes& body) {
    auto outcome = RuvexNSMutableURLRequestTool::uploadOutcomeWithStatusCodeData(status, body);
    if (!outcome.accepted) {
        // No delegate: the form stays with its text and photos.
        showNotice(RuvexNSMutableURLRequestTool::kUploadFailedTitle, outcome.message);
        return;
    }
    view()->endEditing(true);
    ShowSysMessageBoxDelegate(outcome.message, std::weak_ptr<platform::AlertViewDelegate>(self()));
}

void RuvexFeedbackViewController::ProcessSucXML(const QuorinReply& reply) {
    view()->endEditing(true);
    ShowSysMessageBoxDelegate(reply.body("SUCCTIP"), std::weak_ptr<platform::AlertViewDelegate>(self()));
}

void RuvexFeedbackViewController::alertViewClickedButtonAtIndex(platform::AlertView&, long index) {
    if (index == 0) back();
}

void RuvexFeedbackViewController::back() {
    view()->endEditing(true);
    std::weak_ptr<RuvexFeedbackViewController> weak = sharedAs<RuvexFeedbackViewController>();
    platform::Dispatch::main().after(300ms, [weak] {
        if (auto screen = weak.lock()) screen->dismissViewControllerAnimatedCompletion(true);
    });
}

void RuvexFeedbackViewController::actionNavBackFeed() {
    if (auto nav = navigationController()) nav->dismissViewControllerAnimatedCompletion(true);
}

void RuvexFeedbackViewController::composePhotosViewDidClickAddPhoto(HWComposePhotosView&) {
    using Source = platform::ImagePickerControllerSourceType;
    if (!platform::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary)) return;
    auto picker = std::make_shared<platform::ImagePickerController>();
    picker->setSourceType(Source::PhotoLibrary);
    picker->setDelegate(std::weak_ptr<platform::ImagePickerControllerDelegate>(sharedAs<RuvexFeedbackViewController>()));
    presentViewControllerAnimatedCompletion(picker, true);
}

void RuvexFeedbackViewController::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewControllerAnimatedCompletion(true);
}

void RuvexFeedbackViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::ImagePickerMediaInfo& info) {
    std::weak_ptr<RuvexFeedbackViewController> weak = sharedAs<RuvexFeedbackViewController>();
    std::weak_ptr<platform::ImagePickerController> shown = picker.sharedAs<platform::ImagePickerController>();
    auto image = info.originalImage;
    PickedPhotoFormat::decideFromCameraCompletion(info, false, [weak, shown, image](PickedPhotoFormat::Verdict verdict) {
        auto screen = weak.lock();
        if (!screen) return;
        if (verdict == PickedPhotoFormat::Accepted && image) {
            screen->composePhotosView()->addPhoto(image);
            screen->hasComposePhotos_ = screen->composePhotosView()->hasComposePhotos();
        } else if (verdict != PickedPhotoFormat::Unreadable) {
            showNotice("", PickedPhotoFormat::kWrongFormat);
        }
        if (auto p = shown.lock()) p->dismissViewControllerAnimatedCompletion(true);
    });
}

namespace {
const platform::RegisterViewController<RuvexFeedbackViewController> registeredRuvexFeedbackViewController(
    RuvexFeedbackViewController::kClassName);
}

int RuvexFeedbackViewController::convertToInt(const std::string& text) {
    int count = 0;
    for (char16_t unit : platform::Text::utf16(text)) count += ((unit & 0xFF) != 0) + ((unit >> 8) != 0);
    return count;
}

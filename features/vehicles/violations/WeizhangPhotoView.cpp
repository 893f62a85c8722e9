/*
 * Shows one remote photo in three steps: ask the server for the photo's state, read the answer,
 * then download the image if there is an address. The status label, the spinner and the reloadable
 * flag describe the current step and are changed together in each of them. A transparent button
 * over the whole area turns a tap into either the full screen viewer or a new request. The
 * violation is not passed in: it is taken from the shared manager at the moment of the request, so
 * it has to be selected before.
 */
#include "features/vehicles/violations/WeizhangPhotoView.h"

#include "app/transport/PostUtil.h"
#include "app/widgets/EMAsyncImageView.h"
#include "app/widgets/FullScreenImageViewer.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/QueryIllegalPicture.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;
using W = WeizhangSupport;

WeizhangPhotoView::WeizhangPhotoView(const Rect& frame) : View(frame) {}

// The object must be owned by a shared_ptr before build() runs, because build() asks for a shared
// pointer to itself. That is why the constructor adds no views.
std::shared_ptr<WeizhangPhotoView> WeizhangPhotoView::create(const Rect& frame) {
    auto view = std::make_shared<WeizhangPhotoView>(frame);
    view->build();
    return view;
}

void WeizhangPhotoView::build() {
    const Rect area{0, 0, frame().width(), frame().height()};
    photoView_ = std::make_shared<EMAsyncImageView>(area);
    photoView_->setBackgroundColor(Color{0, 0, 0, 0});
    photoView_->layer()->setBorderWidth(1);
    photoView_->layer()->setBorderColor(W::color("d5d5d5"));
    photoView_->setClipsToBounds(true);
    photoView_->setContentMode(ContentMode::ScaleAspectFill);
    addSubview(photoView_);
    statusLabel_ = std::make_shared<Label>(area);
    statusLabel_->setFont(Font::systemFontOfSize(14));
    statusLabel_->setTextColor(Color::white(0.67));
    statusLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(statusLabel_);
    progressView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    progressView_->setCenter({area.midX(), area.midY()});
    progressView_->setHidden(true);
    addSubview(progressView_);
    // Added last so that it lies above the photo, the label and the spinner and receives the taps.
    touchBtn_ = std::make_shared<Button>(area);
    touchBtn_->setAccessibilityLabel("illegal_photo");
    touchBtn_->addTargetActionForControlEvents(std::weak_ptr<WeizhangPhotoView>(sharedAs<WeizhangPhotoView>()),
                                               &WeizhangPhotoView::showBigPhoto, ControlEventTouchUpInside);
    addSubview(touchBtn_);
}

void WeizhangPhotoView::setBusy(bool busy) {
    progressView_->setHidden(!busy);
    if (busy) progressView_->startAnimating();
    else progressView_->stopAnimating();
}

// Clearing the flag first keeps taps from starting a second request while this one runs. Only the
// tap handler looks at the flag; a direct call always sends.
void WeizhangPhotoView::requestWeizhangPhoto() {
    statusLabel_->setText("");
    reloadable_ = false;
    setBusy(true);
    auto manager = WeizhangManager::current();
    // With no car or violation selected, empty objects stand in, so the request goes out with
    // empty fields.
    auto car = manager->selectedCar ? manager->selectedCar : std::make_shared<CarBean>();
    auto violation = manager->selectedWeizhang ? manager->selectedWeizhang : std::make_shared<WeiZhang>();
    auto message = W::signedIn<QueryIllegalPicture>()
                       .setCarNum(car->carNum.value_or(""))
                       .setCarType(car->carType.value_or(""))
                       .setIllegalId(violation->illegalId.value_or(""))
                       .build();
    // The callback holds a strong pointer, so the view stays alive until the request lets go of
    // the callback, even if it has left the screen.
    auto self = sharedAs<WeizhangPhotoView>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "queryIllegalPicture", message->data(),
        [self](const Value* reply, const std::string& code) { self->reply(reply, code); });
}

// The retry text and flag are set before anything is checked, so each early return and each
// unknown status leaves a view that can be tapped to try again. The known states then override
// only what differs.
void WeizhangPhotoView::reply(const Value* reply, const std::string& code) {
    setBusy(false);
    reloadable_ = true;
    statusLabel_->setText(platform::localized("photo_retry"));
    if (code != "1" || !reply) return;
    const auto read = VehicleReply::read<QueryIllegalPicture::Reply>(reply);
    if (read.head.resultCode() != "0") return;
    const std::string& status = read.content.status();
    // "0" and "2" change the text but keep the retry, since a later request may get another
    // answer. "1" with a blank address keeps the retry text as well. "4" is final and turns the
    // retry off.
    if (status == "0") {
        statusLabel_->setText(platform::localized("did_not_appoint"));
    } else if (status == "1") {
        const auto url = VehicleReply::given(read.content.hasImgUrl(), read.content.imgUrl());
        if (!VehicleReply::isBlank(url)) download(*url);
    } else if (status == "2") {
        statusLabel_->setText(platform::localized("appointing"));
    } else if (status == "4") {
        statusLabel_->setText(platform::localized("out_side_kestal"));
        reloadable_ = false;
    }
}

void WeizhangPhotoView::download(const std::string& url) {
    // The photo comes from the traffic police's servers: over HTTPS only.
    auto address = WebAddress::parse(url);
    // A refused address returns before any state changes, so the retry state set by reply()
    // remains.
    if (!address || address->scheme() != "https") return;
    reloadable_ = false;
    setBusy(true);
    statusLabel_->setText("");
    // Unlike the request, the download holds only a weak pointer: if the view is gone when the
    // image arrives, the result is dropped.
    std::weak_ptr<WeizhangPhotoView> weak = sharedAs<WeizhangPhotoView>();
    EMAsyncImageView::downloadImageWithURLCompleted(url, [weak](std::shared_ptr<Image> image, const std::string&) {
        auto self = weak.lock();
        if (!self) return;
        self->setBusy(false);
        // A missing image is the only sign of failure used here; the second argument is ignored.
        // Failure brings back the retry, while success leaves the label empty so that it does not
        // cover the photo.
        if (image) {
            self->reloadable_ = false;
            self->statusLabel_->setText("");
            self->photoView_->setImage(image);
        } else {
            self->statusLabel_->setText(platform::localized("photo_retry"));
            self->reloadable_ = true;
        }
    });
}

// A loaded image takes precedence: the tap opens it and never reloads. Without an image the tap
// sends a new request only if the last step allowed it, so taps while loading or after status "4"
// do nothing.
void WeizhangPhotoView::showBigPhoto(Control&) {
    if (auto image = photoView_->image()) {
        FullScreenImageViewer::present(image, photoView_->frame(), sharedAs<WeizhangPhotoView>(),
                                       ContentMode::ScaleAspectFill, controller_.lock());
        return;
    }
    if (reloadable_) requestWeizhangPhoto();
}

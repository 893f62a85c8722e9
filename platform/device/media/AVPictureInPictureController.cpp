/*
 * Runs picture in picture on two flags: active_ is the settled state, and changing_ covers the gap
 * between the delegate's "will" and "did" calls. Start and stop check both flags, tell the
 * delegate and leave the rest to finishChange(), which settles the state from the main queue. A
 * start or stop that comes while changing_ is set is dropped, not kept for later.
 */
#include "platform/device/media/AVPictureInPictureController.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"

namespace platform {

bool AVPictureInPictureController::isPictureInPictureSupported() {
    return Settings::shared().boolean("media.picture_in_picture");
}

std::shared_ptr<AVPictureInPictureController> AVPictureInPictureController::initWithPlayerLayer(
    std::shared_ptr<AVPlayerLayer> layer) {
    return std::shared_ptr<AVPictureInPictureController>(new AVPictureInPictureController(std::move(layer)));
}

bool AVPictureInPictureController::isPictureInPicturePossible() const {
    return isPictureInPictureSupported() && layer_ && layer_->isReadyForDisplay();
}

void AVPictureInPictureController::startPictureInPicture() {
    if (active_ || changing_) return;
    auto delegate = delegate_.lock();
    if (!isPictureInPicturePossible()) {
        if (delegate)
            delegate->pictureInPictureControllerFailedToStartPictureInPictureWithError(
                *this, Error{"AVKitErrorDomain", -1001, "Picture in picture is not possible now"});
        return;
    }
    // Set before the delegate is told, so a start or stop made from inside its "will" call returns
    // at once.
    changing_ = true;
    if (delegate) delegate->pictureInPictureControllerWillStartPictureInPicture(*this);
    finishChange(true);
}

void AVPictureInPictureController::stopPictureInPicture() {
    if (!active_ || changing_) return;
    changing_ = true;
    if (auto d = delegate_.lock()) d->pictureInPictureControllerWillStopPictureInPicture(*this);
    finishChange(false);
}

void AVPictureInPictureController::finishChange(bool active) {
    // The queued block holds the controller weakly: one released in the meantime gets no "did"
    // call.
    std::weak_ptr<AVPictureInPictureController> weak = shared_from_this();
    Dispatch::main().async([weak, active] {
        auto self = weak.lock();
        if (!self) return;
        // Both flags settle before the delegate hears of it, so its handler may start or stop
        // again straight away.
        self->changing_ = false;
        self->active_ = active;
        auto d = self->delegate_.lock();
        if (!d) return;
        if (active)
            d->pictureInPictureControllerDidStartPictureInPicture(*self);
        else
            d->pictureInPictureControllerDidStopPictureInPicture(*self);
    });
}

}  // namespace platform

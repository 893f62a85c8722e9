#pragma once
// Picture in picture for a player layer. Whether the device offers it is the
// setting "media.picture_in_picture"; it is possible once the layer's item is
// ready. Starting and stopping tell the delegate "will" at once and "did" on
// the main loop's next turn.
#include <memory>

#include "platform/device/media/AVPlayerLayer.h"
#include "platform/foundation/Error.h"

namespace platform {

class AVPictureInPictureController;

class AVPictureInPictureControllerDelegate {
public:
    virtual ~AVPictureInPictureControllerDelegate() = default;
    virtual void pictureInPictureControllerWillStartPictureInPicture(AVPictureInPictureController&) {}
    virtual void pictureInPictureControllerDidStartPictureInPicture(AVPictureInPictureController&) {}
    virtual void pictureInPictureControllerFailedToStartPictureInPictureWithError(AVPictureInPictureController&,
                                                                                  const Error&) {}
    virtual void pictureInPictureControllerWillStopPictureInPicture(AVPictureInPictureController&) {}
    virtual void pictureInPictureControllerDidStopPictureInPicture(AVPictureInPictureController&) {}
};

class AVPictureInPictureController : public std::enable_shared_from_this<AVPictureInPictureController> {
public:
    static bool isPictureInPictureSupported();
    static std::shared_ptr<AVPictureInPictureController> initWithPlayerLayer(std::shared_ptr<AVPlayerLayer> layer);

    const std::shared_ptr<AVPlayerLayer>& playerLayer() const { return layer_; }
    void setDelegate(std::weak_ptr<AVPictureInPictureControllerDelegate> d) { delegate_ = std::move(d); }
    bool isPictureInPicturePossible() const;
    bool isPictureInPictureActive() const { return active_; }
    void startPictureInPicture();
    void stopPictureInPicture();

private:
    explicit AVPictureInPictureController(std::shared_ptr<AVPlayerLayer> layer) : layer_(std::move(layer)) {}
    void finishChange(bool active);  // the "did" half, on the next turn
    std::shared_ptr<AVPlayerLayer> layer_;
    std::weak_ptr<AVPictureInPictureControllerDelegate> delegate_;
    bool active_ = false, changing_ = false;
};

}  // namespace platform

#include "platform/device/media/AVPlayerLayer.h"

#include <algorithm>

namespace platform {

std::shared_ptr<AVPlayerLayer> AVPlayerLayer::playerLayerWithPlayer(std::shared_ptr<AVPlayer> player) {
    auto layer = std::make_shared<AVPlayerLayer>();
    layer->setPlayer(std::move(player));
    return layer;
}

bool AVPlayerLayer::isReadyForDisplay() const {
    return player_ && player_->currentItem() && player_->currentItem()->status() == AVPlayerItemStatusReadyToPlay;
}

MediaRect AVPlayerLayer::videoRectInBounds(const MediaRect& bounds) const {
    if (videoGravity_ == AVLayerVideoGravityResize || !isReadyForDisplay()) return bounds;
    const MediaSize size = player_->currentItem()->presentationSize();
    if (size.width <= 0 || size.height <= 0 || bounds.width <= 0 || bounds.height <= 0) return bounds;
    const double sx = bounds.width / size.width, sy = bounds.height / size.height;
    const double scale = videoGravity_ == AVLayerVideoGravityResizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
    const double w = size.width * scale, h = size.height * scale;
    return {bounds.x + (bounds.width - w) / 2, bounds.y + (bounds.height - h) / 2, w, h};
}

}  // namespace platform

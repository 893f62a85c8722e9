#pragma once
// What shows a player's picture: a layer that holds the player and how the
// picture fills its bounds. A view hosts it as a sublayer of its own layer;
// each time it is drawn it shows the current item's picture of the current
// time (black around it, and black before the first picture).
#include <memory>
#include <string>

#include "platform/device/media/AVPlayer.h"
#include "platform/ui/Layer.h"

namespace platform {

inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";

struct MediaRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const MediaRect&) const = default;
};

class AVPlayerLayer : public Layer {
public:
    static std::shared_ptr<AVPlayerLayer> playerLayerWithPlayer(std::shared_ptr<AVPlayer> player);
    AVPlayerLayer() = default;
    const char* className() const override { return "AVPlayerLayer"; }

    const std::shared_ptr<AVPlayer>& player() const { return player_; }
    void setPlayer(std::shared_ptr<AVPlayer> player) { player_ = std::move(player); }
    const std::string& videoGravity() const { return videoGravity_; }
    void setVideoGravity(std::string gravity) { videoGravity_ = std::move(gravity); }
    // The current item is ready: a first picture can show.
    bool isReadyForDisplay() const;

    // Where the picture of the current item goes inside `bounds`, by the
    // gravity: stretched over them, fitted, or filling them (cropped).
    MediaRect videoRectInBounds(const MediaRect& bounds) const;

    // What it shows, in words for the phone's outline: the current time and
    // the time of the picture drawn with the stream's name ("video 00:12.3,
    // picture 00:12.3 of 远山"), or that the item loads or failed. Empty
    // without a player or an item.
    std::string shownDescription() const;
    // The media time of the picture that shows now (negative: none).
    double shownPictureTime() const;

    void drawInContext(GraphicsContext& ctx, const LayerState& state) override;

private:
    std::shared_ptr<AVPlayer> player_;
    std::string videoGravity_ = AVLayerVideoGravityResizeAspect;
};

}  // namespace platform

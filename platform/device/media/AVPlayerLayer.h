#pragma once
// What shows a player's picture: it holds the player and how the picture fills
// its bounds. A view of platform/ui hosts it as its layer; nothing here draws
// frames (no media is decoded), so a host shows it as an empty picture area.
#include <memory>
#include <string>

#include "platform/device/media/AVPlayer.h"

namespace platform {

inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";

struct MediaRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const MediaRect&) const = default;
};

class AVPlayerLayer {
public:
    static std::shared_ptr<AVPlayerLayer> playerLayerWithPlayer(std::shared_ptr<AVPlayer> player);
    AVPlayerLayer() = default;

    const std::shared_ptr<AVPlayer>& player() const { return player_; }
    void setPlayer(std::shared_ptr<AVPlayer> player) { player_ = std::move(player); }
    const std::string& videoGravity() const { return videoGravity_; }
    void setVideoGravity(std::string gravity) { videoGravity_ = std::move(gravity); }
    // The current item is ready: a real layer would show a first frame now.
    bool isReadyForDisplay() const;

    // Where the picture of the current item goes inside `bounds`, by the
    // gravity: stretched over them, fitted, or filling them (cropped).
    MediaRect videoRectInBounds(const MediaRect& bounds) const;

private:
    std::shared_ptr<AVPlayer> player_;
    std::string videoGravity_ = AVLayerVideoGravityResizeAspect;
};

}  // namespace platform

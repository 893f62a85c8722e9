#pragma once
// The picture and the control panel of the on-demand and replay player:
// its own picture layer shows the player handed to it (stretched over its
// bounds), and its controls come from the interface file "VideoPlayerView".
// It keeps no playback logic: the player kit drives every control.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class AVPlayer;
class AVPlayerLayer;
class Button;
class Label;
class ProgressView;
class Slider;
}  // namespace platform

class VideoPlayerView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "VideoPlayerView";

    VideoPlayerView();
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;
    // The player's picture lies under every subview, over the whole view; the outline says what it shows.
    void layoutSubviews() override;
    std::string outlineState() const override;

    const std::shared_ptr<platform::AVPlayerLayer>& playerLayer() const { return playerLayer_; }
    std::shared_ptr<platform::AVPlayer> player() const;
    void setPlayer(std::shared_ptr<platform::AVPlayer> player);
    // Into both title labels; nothing empties them.
    void setTitle(const std::optional<std::string>& title);
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);

    std::shared_ptr<platform::View> topView, bottomView, embedView, loadingView;
    std::shared_ptr<platform::Label> embedTitleLabel, titleLabel, detailLabel, currentPositionLabel, timeLeftLabel;
    std::shared_ptr<platform::Button> embedplayPauseButton, embedFullScreenButton, playPauseButton, fullScreenButton,
        backButton, forwardButton, backwardButton, screenButton, stopButton, yueButton, barrageBtn;
    std::vector<std::shared_ptr<platform::Button>> backButtons;
    std::shared_ptr<platform::Slider> videoScrubber;
    std::shared_ptr<platform::ProgressView> progressView;

private:
    std::shared_ptr<platform::AVPlayerLayer> playerLayer_;
    bool fullscreen_ = false;
};

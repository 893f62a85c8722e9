/*
 * Shows a player's picture on a layer beneath a panel of controls, and styles those controls once
 * they are loaded. The constructor makes the layer first, so the player calls can be passed
 * straight on to it. Controls are bound by name in declareConnections, and awakeFromNib must come
 * after that binding. A control may be missing, so code that touches one tests it for null.
 */
#include "TelvixLibrary/VideoPlayerView.h"

#include "platform/device/media/AVPlayerLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"

using namespace platform;

namespace {
// Constructing this constant does the registering; the variable itself is not read here.
const RegisterView<VideoPlayerView> registeredVideoPlayerView(VideoPlayerView::kClassName);

ImagePtr stretchable(const char* name) {
    // Insets of 1 keep the edges fixed while the middle stretches; an image that is not found
    // gives null.
    auto image = Image::named(name);
    return image ? image->resizableImageWithCapInsets(EdgeInsets{1, 1, 1, 1}) : nullptr;
}
}  // namespace

VideoPlayerView::VideoPlayerView() : playerLayer_(std::make_shared<AVPlayerLayer>()) {
    layer()->insertSublayerAtIndex(playerLayer_, 0);
}

void VideoPlayerView::layoutSubviews() {
    View::layoutSubviews();
    // A sublayer does not follow its view's size by itself, so each layout pass sets it again, in
    // the view's own coordinates.
    playerLayer_->setFrame(bounds());
}

std::string VideoPlayerView::outlineState() const {
    const std::string shown = playerLayer_->shownDescription();
    const std::string own = View::outlineState();
    // Joins with one space only when both parts have text: "a" and "b" give "a b", while "" and
    // "b" give "b".
    return own.empty() ? shown : shown.empty() ? own : own + " " + shown;
}

void VideoPlayerView::declareConnections(InterfaceConnections& c) {
    c.outlet("topView", topView);
    c.outlet("bottomView", bottomView);
    c.outlet("embedView", embedView);
    c.outlet("loadingView", loadingView);
    c.outlet("embedTitleLabel", embedTitleLabel);
    c.outlet("titleLabel", titleLabel);
    c.outlet("detailLabel", detailLabel);
    c.outlet("currentPositionLabel", currentPositionLabel);
    c.outlet("timeLeftLabel", timeLeftLabel);
    c.outlet("embedplayPauseButton", embedplayPauseButton);
    c.outlet("embedFullScreenButton", embedFullScreenButton);
    c.outlet("playPauseButton", playPauseButton);
    c.outlet("fullScreenButton", fullScreenButton);
    c.outlet("backButton", backButton);
    c.outlet("forwardButton", forwardButton);
    c.outlet("backwardButton", backwardButton);
    c.outlet("screenButton", screenButton);
    c.outlet("stopButton", stopButton);
    c.outlet("yueButton", yueButton);
    c.outlet("barrageBtn", barrageBtn);
    c.outletCollection("backButtons", backButtons);
    c.outlet("videoScrubber", videoScrubber);
    c.outlet("progressView", progressView);
}

void VideoPlayerView::awakeFromNib() {
    if (videoScrubber) {
        videoScrubber->setThumbImageForState(Image::named("进度滑块"), ControlStateNormal);
        videoScrubber->setMinimumTrackImageForState(stretchable("进度条"), ControlStateNormal);
        videoScrubber->setMaximumTrackImageForState(stretchable("进度条背景"), ControlStateNormal);
    }
    if (progressView) {
        progressView->setProgressTintColor(Color::rgb(31, 31, 31));
        progressView->setTrackTintColor(Color::darkGray());
    }
    for (auto& label : {detailLabel, currentPositionLabel, timeLeftLabel})
        if (label) label->setTextColor(Color::rgb(149, 163, 210));
}

std::shared_ptr<AVPlayer> VideoPlayerView::player() const { return playerLayer_->player(); }

void VideoPlayerView::setPlayer(std::shared_ptr<AVPlayer> player) {
    playerLayer_->setPlayer(std::move(player));
    // Resize fills the layer's bounds without keeping the picture's proportions.
    playerLayer_->setVideoGravity(AVLayerVideoGravityResize);
}

void VideoPlayerView::setTitle(const std::optional<std::string>& title) {
    for (auto& label : {titleLabel, embedTitleLabel})
        if (label) label->setText(title.value_or(""));
    setNeedsLayout();
}

void VideoPlayerView::setFullscreen(bool fullscreen) {
    // Setting the current value again asks for no layout.
    if (fullscreen == fullscreen_) return;
    fullscreen_ = fullscreen;
    setNeedsLayout();
}

#include "TelvixLibrary/screens/BaseDetailViewController.h"

#include <algorithm>

#include "TelvixLibrary/VideoPlayerView.h"
#include "TelvixLibrary/screens/PlayerHostRules.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

BaseDetailViewController::~BaseDetailViewController() { p_removeVideo(); }

std::shared_ptr<VideoPlayerKit> BaseDetailViewController::videoPlayerViewController() {
    if (videoPlayer_) return videoPlayer_;
    auto self = sharedAs<BaseDetailViewController>();
    videoPlayer_ = VideoPlayerKit::videoPlayerWithContainingViewController(self);
    videoPlayer_->setDelegate(std::static_pointer_cast<VideoPlayerDelegate>(self));
    videoPlayer_->setAllowPortraitFullscreen(false);
    videoPlayer_->view()->setFrame({0, 0, 320, 180});
    videoPlayer_->setShowStaticEndTime(true);
    if (auto container = videoContainerView()) container->addSubview(videoPlayer_->view());
    return videoPlayer_;
}

std::string BaseDetailViewController::playableAddress(const std::string& address) {
    const std::string ts = ".ts";
    if (address.size() < ts.size() || address.compare(address.size() - ts.size(), ts.size(), ts) != 0) return address;
    auto& settings = Settings::shared();
    std::string out = address;
    replaceAll(out, settings.string("telvix.source_media_host"), settings.string("telvix.mobile_media_host"));
    replaceAll(out, ts, ".mp4");
    return out;
}

void BaseDetailViewController::playVideoAndTitleAndDetailTitleIsStreaming(const std::string& address,
                                                                          const std::string& title,
                                                                          const std::string& detailTitle,
                                                                          bool isStreaming) {
    auto kit = videoPlayerViewController();
    kit->playVideoWithTitleURLIsStreaming(detailTitle, playableAddress(address), isStreaming);
    if (auto& detail = kit->videoPlayerView()->detailLabel) detail->setText(title);
}

void BaseDetailViewController::playVideo(const std::string& url) {
    videoPlayerViewController()->playVideoWithTitleURLIsStreaming(std::string(), url, false);
}

void BaseDetailViewController::setDetailCategoryController(std::shared_ptr<ViewController> controller) {
    detailCategoryController_ = std::move(controller);
    if (detailCategoryController_)
        if (auto container = detailContainerView()) container->addSubview(detailCategoryController_->view());
    view()->setNeedsLayout();
}

void BaseDetailViewController::p_removeVideo() {
    if (!videoPlayer_) return;
    auto kit = std::move(videoPlayer_);
    kit->stop();
    if (auto v = kit->videoPlayerView()) v->removeFromSuperview();
}

void BaseDetailViewController::p_showPlayError() {
    playDidFailed_ = false;
    PlayerHostRules::showPlayErrorAlert();
}

void BaseDetailViewController::playFinished() {
    playDidFinished_ = true;
    if (!videoPlayer_) return;
    if (videoPlayer_->fullScreenModeToggled()) {
        videoPlayer_->minimizeVideo();
    } else {
        videoPlayer_->stop();
        p_removeVideo();
    }
}

void BaseDetailViewController::playFailed() {
    playDidFailed_ = true;
    if (!videoPlayer_) return;
    if (videoPlayer_->fullScreenModeToggled()) {
        videoPlayer_->minimizeVideo();
    } else {
        videoPlayer_->pause();
        p_showPlayError();
    }
}

void BaseDetailViewController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    PlayerHostRules::layoutAreas(detailCategoryController_.get(), detailContainerView(), videoPlayer_.get(),
                                 videoContainerView());
}

void BaseDetailViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHiddenAnimated(true, false);
        nav->setNavigationBarHiddenAnimated(false, false);
    }
}

void BaseDetailViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (!PlayerHostRules::inNavigationStack(*this)) {
        if (videoPlayer_) p_removeVideo();
        return;
    }
    PlayerHostRules::pauseWhenCovered(*this, videoPlayer_.get());
}

void BaseDetailViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (videoPlayer_ && playDidFailed_) {
        videoPlayer_->pause();
        p_showPlayError();
    }
    if (!PlayerHostRules::inNavigationStack(*this) || !PlayerHostRules::isTopOfNavigationStack(*this)) return;
    if (playDidFinished_) {
        playDidFinished_ = false;
        p_removeVideo();
    } else {
        PlayerHostRules::resumeWhenUncovered(videoPlayer_.get());
    }
}

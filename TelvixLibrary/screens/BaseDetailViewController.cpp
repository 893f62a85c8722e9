#include "TelvixLibrary/screens/BaseDetailViewController.h"

#include <algorithm>

#include "TelvixLibrary/VideoPlayerView.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertView.h"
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
    std::make_shared<AlertView>("", kPlayErrorMessage, std::weak_ptr<AlertViewDelegate>(), std::string("确定"))->show();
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
    if (detailCategoryController_)
        if (auto container = detailContainerView()) detailCategoryController_->view()->setFrame(container->bounds());
    if (videoPlayer_ && !videoPlayer_->fullScreenModeToggled())
        if (auto container = videoContainerView()) videoPlayer_->view()->setFrame(container->bounds());
}

void BaseDetailViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHiddenAnimated(true, false);
        nav->setNavigationBarHiddenAnimated(false, false);
    }
}

bool BaseDetailViewController::inNavigationStack() const {
    auto nav = navigationController();
    if (!nav) return false;
    auto stack = nav->viewControllers();
    return std::find(stack.begin(), stack.end(), sharedAs<ViewController>()) != stack.end();
}

bool BaseDetailViewController::isTopOfNavigationStack() const {
    auto nav = navigationController();
    return nav && nav->topViewController() == sharedAs<ViewController>();
}

void BaseDetailViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (!inNavigationStack()) {
        if (videoPlayer_) p_removeVideo();
        return;
    }
    if (!isTopOfNavigationStack() && videoPlayer_ && videoPlayer_->isPlaying()) {
        videoPlayer_->PAUSE_REASON_ViewDisappeared = true;
        videoPlayer_->pause();
    }
}

void BaseDetailViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (videoPlayer_ && playDidFailed_) {
        videoPlayer_->pause();
        p_showPlayError();
    }
    if (!inNavigationStack() || !isTopOfNavigationStack()) return;
    if (playDidFinished_) {
        playDidFinished_ = false;
        p_removeVideo();
    } else if (videoPlayer_ && videoPlayer_->PAUSE_REASON_ViewDisappeared) {
        videoPlayer_->play();
    }
}

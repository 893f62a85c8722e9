#include "TelvixLibrary/screens/PlayerHostViewController.h"

#include <algorithm>
#include <string>

#include "TelvixLibrary/screens/BaseWhiteNavigationViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using namespace platform;

template <class Screen>
std::shared_ptr<VideoPlayerKit> PlayerHostViewController<Screen>::videoPlayerViewController() {
    if (videoPlayer_) return videoPlayer_;
    auto self = this->template sharedAs<PlayerHostViewController>();
    videoPlayer_ = VideoPlayerKit::videoPlayerWithContainingViewController(self);
    videoPlayer_->setDelegate(std::static_pointer_cast<VideoPlayerDelegate>(self));
    videoPlayer_->setAllowPortraitFullscreen(false);
    videoPlayer_->setShowStaticEndTime(true);
    prepareVideoPlayer(*videoPlayer_);
    if (auto container = videoContainerView()) container->addSubview(videoPlayer_->view());
    return videoPlayer_;
}

template <class Screen>
void PlayerHostViewController<Screen>::setDetailCategoryController(std::shared_ptr<ViewController> controller) {
    detailCategoryController_ = std::move(controller);
    if (detailCategoryController_)
        if (auto container = detailContainerView()) container->addSubview(detailCategoryController_->view());
    this->view()->setNeedsLayout();
}

template <class Screen>
void PlayerHostViewController<Screen>::p_removeVideo() {
    if (!videoPlayer_) return;
    auto kit = std::move(videoPlayer_);
    kit->stop();
    if (auto v = kit->videoPlayerView()) v->removeFromSuperview();
}

template <class Screen>
void PlayerHostViewController<Screen>::p_showPlayError() {
    playDidFailed_ = false;
    std::make_shared<AlertView>("", kPlayErrorMessage, std::weak_ptr<AlertViewDelegate>(), std::string("确定"))->show();
}

template <class Screen>
bool PlayerHostViewController<Screen>::inNavigationStack() const {
    auto nav = this->navigationController();
    if (!nav) return false;
    auto stack = nav->viewControllers();
    return std::any_of(stack.begin(), stack.end(), [&](const auto& vc) { return vc.get() == this; });
}

template <class Screen>
bool PlayerHostViewController<Screen>::isTopOfNavigationStack() const {
    auto nav = this->navigationController();
    return nav && nav->topViewController().get() == this;
}

template <class Screen>
void PlayerHostViewController<Screen>::viewWillLayoutSubviews() {
    Screen::viewWillLayoutSubviews();
    // The child screen fills the detail area; the player the video area unless in full screen.
    if (auto area = detailContainerView(); area && detailCategoryController_)
        detailCategoryController_->view()->setFrame(area->bounds());
    if (auto area = videoContainerView(); area && videoPlayer_ && !videoPlayer_->fullScreenModeToggled())
        videoPlayer_->view()->setFrame(area->bounds());
}

template <class Screen>
void PlayerHostViewController<Screen>::viewWillAppear(bool animated) {
    Screen::viewWillAppear(animated);
    if (auto nav = this->navigationController()) {
        nav->setNavigationBarHiddenAnimated(true, false);
        nav->setNavigationBarHiddenAnimated(false, false);
    }
}

template <class Screen>
void PlayerHostViewController<Screen>::viewWillDisappear(bool animated) {
    Screen::viewWillDisappear(animated);
    // Out of the stack (popped, or a child screen, never in it itself): the player goes.
    if (!inNavigationStack()) {
        if (videoPlayer_) p_removeVideo();
        return;
    }
    // Covered by a pushed screen: a playing player pauses until the screen is on top again.
    if (!isTopOfNavigationStack() && videoPlayer_ && videoPlayer_->isPlaying()) {
        videoPlayer_->PAUSE_REASON_ViewDisappeared = true;
        videoPlayer_->pause();
    }
}

template <class Screen>
void PlayerHostViewController<Screen>::viewDidAppear(bool animated) {
    Screen::viewDidAppear(animated);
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

template class PlayerHostViewController<ViewController>;
template class PlayerHostViewController<BaseWhiteNavigationViewController>;

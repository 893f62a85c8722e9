#include "TelvixLibrary/live/BaseProgramViewController.h"

#include "TelvixLibrary/VideoPlayerView.h"
#include "TelvixLibrary/screens/BaseDetailViewController.h"
#include "TelvixLibrary/screens/PlayerHostRules.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

BaseProgramViewController::~BaseProgramViewController() { p_removeVideo(); }

void BaseProgramViewController::declareConnections(InterfaceConnections& c) {
    c.outlet("videoContainerView", videoContainerView_);
    c.outlet("detailContainerView", detailContainerView_);
}

std::shared_ptr<VideoPlayerKit> BaseProgramViewController::videoPlayerViewController() {
    if (videoPlayer_) return videoPlayer_;
    auto self = sharedAs<BaseProgramViewController>();
    videoPlayer_ = VideoPlayerKit::videoPlayerWithContainingViewController(self);
    videoPlayer_->setDelegate(std::static_pointer_cast<VideoPlayerDelegate>(self));
    videoPlayer_->setAllowPortraitFullscreen(false);
    videoPlayer_->setShowStaticEndTime(true);
    if (auto container = videoContainerView()) container->addSubview(videoPlayer_->view());
    return videoPlayer_;
}

void BaseProgramViewController::playVideoAndTitleAndTVProgramIsStreaming(const std::string& address,
                                                                         const std::string& title,
                                                                         const TVProgram& program, bool isStreaming) {
    auto kit = videoPlayerViewController();
    kit->setTvProgram(program);
    kit->playVideoWithTitleURLIsStreaming(program.programName, BaseDetailViewController::playableAddress(address),
                                          isStreaming);
    if (auto& detail = kit->videoPlayerView()->detailLabel) detail->setText(title);
    kit->launchFullScreen();
}

void BaseProgramViewController::setDetailCategoryController(std::shared_ptr<ViewController> controller) {
    detailCategoryController_ = std::move(controller);
    if (detailCategoryController_)
        if (auto container = detailContainerView()) container->addSubview(detailCategoryController_->view());
    view()->setNeedsLayout();
}

void BaseProgramViewController::p_showPlayError() {
    playDidFailed_ = false;
    PlayerHostRules::showPlayErrorAlert();
}

void BaseProgramViewController::playFinished() {
    playDidFinished_ = true;
    if (!videoPlayer_) return;
    auto kit = std::move(videoPlayer_);
    // Leaves full screen with the player: an emptied container could not be left.
    if (kit->fullScreenModeToggled()) kit->minimizeVideo();
    kit->stop();
    if (auto v = kit->videoPlayerView()) v->removeFromSuperview();
}

void BaseProgramViewController::playFailed() {
    playDidFailed_ = true;
    if (!videoPlayer_) return;
    videoPlayer_->pause();
    p_showPlayError();
}

void BaseProgramViewController::viewWillLayoutSubviews() {
    BaseWhiteNavigationViewController::viewWillLayoutSubviews();
    PlayerHostRules::layoutAreas(detailCategoryController_.get(), detailContainerView(), videoPlayer_.get(),
                                 videoContainerView());
}

void BaseProgramViewController::viewWillAppear(bool animated) {
    BaseWhiteNavigationViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHiddenAnimated(true, false);
        nav->setNavigationBarHiddenAnimated(false, false);
    }
}

void BaseProgramViewController::viewWillDisappear(bool animated) {
    BaseWhiteNavigationViewController::viewWillDisappear(animated);
    // A child screen is never in the stack itself: only the first rule can apply to it.
    if (!PlayerHostRules::inNavigationStack(*this)) {
        if (videoPlayer_) p_removeVideo();
        return;
    }
    PlayerHostRules::pauseWhenCovered(*this, videoPlayer_.get());
}

void BaseProgramViewController::viewDidAppear(bool animated) {
    BaseWhiteNavigationViewController::viewDidAppear(animated);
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

namespace {
const RegisterViewController<BaseProgramViewController> registeredBaseProgramViewController(
    BaseProgramViewController::kClassName);
}

#pragma once
// Base of the programme screen: a video area above and a detail area below
// (outlets of the deriving screen's interface file). It plays a programme
// in a player made on demand, straight into full screen, pauses it under a
// pushed screen and resumes it on return, and ends or reports a play at
// once, in full screen too. The player is not stopped when the screen is
// popped: it goes with the screen.
#include <memory>
#include <string>

#include "TelvixLibrary/VideoPlayerKit.h"
#include "TelvixLibrary/live/TVProgram.h"
#include "TelvixLibrary/screens/BaseWhiteNavigationViewController.h"

class BaseProgramViewController : public BaseWhiteNavigationViewController, public VideoPlayerDelegate {
public:
    static constexpr const char* kClassName = "BaseProgramViewController";

    ~BaseProgramViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<VideoPlayerKit> videoPlayerViewController();
    void setVideoPlayerViewController(std::shared_ptr<VideoPlayerKit> kit) { videoPlayer_ = std::move(kit); }
    bool hasVideoPlayer() const { return videoPlayer_ != nullptr; }

    // The programme's name becomes the player's title, `title` its detail line.
    void playVideoAndTitleAndTVProgramIsStreaming(const std::string& address, const std::string& title,
                                                  const TVProgram& program, bool isStreaming);

    const std::shared_ptr<platform::ViewController>& detailCategoryController() const { return detailCategoryController_; }
    void setDetailCategoryController(std::shared_ptr<platform::ViewController> controller);
    std::shared_ptr<platform::View> videoContainerView() const { return videoContainerView_.lock(); }
    void setVideoContainerView(const std::shared_ptr<platform::View>& v) { videoContainerView_ = v; }
    std::shared_ptr<platform::View> detailContainerView() const { return detailContainerView_.lock(); }
    void setDetailContainerView(const std::shared_ptr<platform::View>& v) { detailContainerView_ = v; }
    bool playDidFailed() const { return playDidFailed_; }
    void setPlayDidFailed(bool v) { playDidFailed_ = v; }
    bool playDidFinished() const { return playDidFinished_; }
    void setPlayDidFinished(bool v) { playDidFinished_ = v; }

    void playFinished() override;
    void playFailed() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // Nothing here: the player goes with the screen.
    void p_removeVideo() {}
    void p_showPlayError();

private:
    bool playDidFailed_ = false, playDidFinished_ = false;
    std::shared_ptr<platform::ViewController> detailCategoryController_;
    std::weak_ptr<platform::View> videoContainerView_, detailContainerView_;
    std::shared_ptr<VideoPlayerKit> videoPlayer_;
};

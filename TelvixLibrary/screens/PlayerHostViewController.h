#pragma once
// The base of the two screens that host a video player above a detail area
// (a child screen): the catalogue's detail pages and the live TV's programme
// screen, each over the screen class it stands on. It makes the player when
// first asked, lays out the two areas, pauses the player under a pushed
// screen and resumes it on return, removes it when the screen leaves its
// stack or a play that ended is seen again, and shows a play error, carrying
// one that came in full screen over to the next appearance. How an end or an
// error is met, and whether the player goes before the screen does, is each
// screen's own.
#include <memory>

#include "TelvixLibrary/VideoPlayerKit.h"
#include "platform/ui/ViewController.h"

namespace platform {
class View;
}

template <class Screen>
class PlayerHostViewController : public Screen, public VideoPlayerDelegate {
public:
    static constexpr const char* kPlayErrorMessage = "播放失败，请检查网络后重试";

    // The player, made first when there is none.
    std::shared_ptr<VideoPlayerKit> videoPlayerViewController();
    void setVideoPlayerViewController(std::shared_ptr<VideoPlayerKit> kit) { videoPlayer_ = std::move(kit); }
    bool hasVideoPlayer() const { return videoPlayer_ != nullptr; }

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

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // Stops the player and takes it off the screen.
    virtual void p_removeVideo();
    void p_showPlayError();

protected:
    // A new player, before it joins the video area.
    virtual void prepareVideoPlayer(VideoPlayerKit&) {}
    // Where the screen stands in its navigation stack.
    bool inNavigationStack() const;
    bool isTopOfNavigationStack() const;

    bool playDidFailed_ = false, playDidFinished_ = false;
    std::shared_ptr<VideoPlayerKit> videoPlayer_;
    std::weak_ptr<platform::View> videoContainerView_, detailContainerView_;

private:
    std::shared_ptr<platform::ViewController> detailCategoryController_;
};

// Made once, in PlayerHostViewController.cpp, for each screen class that hosts a player.
extern template class PlayerHostViewController<platform::ViewController>;

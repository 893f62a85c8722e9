#pragma once
// The base of detail pages that show a video player above and a detail page
// (a child screen) below. It makes the player when first asked, plays
// addresses in it, pauses it under a pushed screen and resumes it on return,
// removes it when the page is popped or playback ends, and shows play
// errors, carrying an end or an error that came in full screen over to the
// page's next appearance. Deriving screens supply the two areas.
#include <memory>
#include <optional>
#include <string>

#include "TelvixLibrary/VideoPlayerKit.h"
#include "TelvixLibrary/screens/PlayerHostRules.h"
#include "platform/ui/ViewController.h"

namespace platform {
class View;
}

class BaseDetailViewController : public platform::ViewController, public VideoPlayerDelegate {
public:
    static constexpr const char* kPlayErrorMessage = PlayerHostRules::kPlayErrorMessage;

    ~BaseDetailViewController() override;
    const char* className() const override { return "BaseDetailViewController"; }

    // The player, made first when there is none.
    std::shared_ptr<VideoPlayerKit> videoPlayerViewController();
    void setVideoPlayerViewController(std::shared_ptr<VideoPlayerKit> kit) { videoPlayer_ = std::move(kit); }
    bool hasVideoPlayer() const { return videoPlayer_ != nullptr; }

    // An address ending ".ts" plays from the mobile media host as ".mp4"; the
    // title goes to the detail label, the detail title to the player's title.
    void playVideoAndTitleAndDetailTitleIsStreaming(const std::string& address, const std::string& title,
                                                    const std::string& detailTitle, bool isStreaming);
    void playVideo(const std::string& url);
    // The address as the player is given it.
    static std::string playableAddress(const std::string& address);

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

    // ---- VideoPlayerDelegate ----
    void playFinished() override;
    void playFailed() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void p_removeVideo();
    void p_showPlayError();

private:
    bool playDidFailed_ = false, playDidFinished_ = false;
    std::shared_ptr<platform::ViewController> detailCategoryController_;
    std::weak_ptr<platform::View> videoContainerView_, detailContainerView_;
    std::shared_ptr<VideoPlayerKit> videoPlayer_;
};

#pragma once
// The base of detail pages that show a video player above and a detail page
// (a child screen) below (the player's life with the screen is
// PlayerHostViewController's). It plays addresses in the player, removes it
// when playback ends or the page goes, and meets an end or an error that
// came in full screen by leaving full screen first. Deriving screens supply
// the two areas.
#include <memory>
#include <string>

#include "TelvixLibrary/screens/PlayerHostViewController.h"

class BaseDetailViewController : public PlayerHostViewController<platform::ViewController> {
public:
    ~BaseDetailViewController() override;
    const char* className() const override { return "BaseDetailViewController"; }

    // An address ending ".ts" plays from the mobile media host as ".mp4"; the
    // title goes to the detail label, the detail title to the player's title.
    void playVideoAndTitleAndDetailTitleIsStreaming(const std::string& address, const std::string& title,
                                                    const std::string& detailTitle, bool isStreaming);
    void playVideo(const std::string& url);
    // The address as the player is given it.
    static std::string playableAddress(const std::string& address);

    // ---- VideoPlayerDelegate ----
    void playFinished() override;
    void playFailed() override;

protected:
    void prepareVideoPlayer(VideoPlayerKit& kit) override;
};

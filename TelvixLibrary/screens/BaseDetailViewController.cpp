/*
 * Feeds addresses to the embedded player and clears up when playback ends. Both play methods take
 * the player from videoPlayerViewController, but only the titled one passes its address through
 * playableAddress. The two end callbacks set their flag first, then either leave full screen or
 * act on the player where it is.
 */
#include "TelvixLibrary/screens/BaseDetailViewController.h"

#include "TelvixLibrary/VideoPlayerView.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// Works from left to right and resumes after the inserted text, so a replacement that contains the
// searched text can't loop forever. An empty search text returns at once, since it would match at
// every position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

BaseDetailViewController::~BaseDetailViewController() { p_removeVideo(); }

void BaseDetailViewController::prepareVideoPlayer(VideoPlayerKit& kit) { kit.view()->setFrame({0, 0, 320, 180}); }

std::string BaseDetailViewController::playableAddress(const std::string& address) {
    const std::string ts = ".ts";
    // The length is checked first because the subtraction would wrap around for an address shorter
    // than three characters.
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
        // A failure keeps the player, paused, with the error shown, whereas a normal end stops and
        // removes it.
        videoPlayer_->pause();
        p_showPlayError();
    }
}

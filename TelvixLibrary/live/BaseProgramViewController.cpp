/*
 * Starts a programme in the shared player controller and ends or reports its play. Finishing gives
 * the player up, whereas failing keeps it, paused, under an error message.
 */
#include "TelvixLibrary/live/BaseProgramViewController.h"

#include "TelvixLibrary/VideoPlayerView.h"
#include "TelvixLibrary/screens/BaseDetailViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;

void BaseProgramViewController::declareConnections(InterfaceConnections& c) {
    c.outlet("videoContainerView", videoContainerView_);
    c.outlet("detailContainerView", detailContainerView_);
}

// The address goes through playableAddress() before the player gets it. Full screen comes last,
// when programme, title and detail line are already set.
void BaseProgramViewController::playVideoAndTitleAndTVProgramIsStreaming(const std::string& address,
                                                                         const std::string& title,
                                                                         const TVProgram& program, bool isStreaming) {
    auto kit = videoPlayerViewController();
    kit->setTvProgram(program);
    kit->playVideoWithTitleURLIsStreaming(program.programName, BaseDetailViewController::playableAddress(address),
                                          isStreaming);
    // The detail label may be absent, and the title is then left out.
    if (auto& detail = kit->videoPlayerView()->detailLabel) detail->setText(title);
    kit->launchFullScreen();
}

// The flag is set even when there is no player to end.
void BaseProgramViewController::playFinished() {
    playDidFinished_ = true;
    if (!videoPlayer_) return;
    // Moving the player out empties the member, so a repeated call returns at the check above.
    auto kit = std::move(videoPlayer_);
    // Leaves full screen with the player: an emptied container could not be left.
    if (kit->fullScreenModeToggled()) kit->minimizeVideo();
    kit->stop();
    if (auto v = kit->videoPlayerView()) v->removeFromSuperview();
}

// The player stays in its member, so it can still be used after the error.
void BaseProgramViewController::playFailed() {
    playDidFailed_ = true;
    if (!videoPlayer_) return;
    videoPlayer_->pause();
    p_showPlayError();
}

namespace {
const RegisterViewController<BaseProgramViewController> registeredBaseProgramViewController(
    BaseProgramViewController::kClassName);
}

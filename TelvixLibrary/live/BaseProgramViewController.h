#pragma once
// Base of the programme screen: a video area above and a detail area below
// (outlets of the deriving screen's interface file; the player's life with
// the screen is PlayerHostViewController's). It plays a programme straight
// into full screen and ends or reports a play at once, in full screen too.
// The player is not stopped when the screen is popped: it goes with the
// screen.
#include <string>

#include "TelvixLibrary/live/TVProgram.h"
#include "TelvixLibrary/screens/BaseWhiteNavigationViewController.h"
#include "TelvixLibrary/screens/PlayerHostViewController.h"

extern template class PlayerHostViewController<BaseWhiteNavigationViewController>;

class BaseProgramViewController : public PlayerHostViewController<BaseWhiteNavigationViewController> {
public:
    static constexpr const char* kClassName = "BaseProgramViewController";

    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    // The programme's name becomes the player's title, `title` its detail line.
    void playVideoAndTitleAndTVProgramIsStreaming(const std::string& address, const std::string& title,
                                                  const TVProgram& program, bool isStreaming);

    void playFinished() override;
    void playFailed() override;

    // Nothing here: the player goes with the screen.
    void p_removeVideo() override {}
};

#pragma once
// The international roaming home, as far as this build has it: the roaming
// screens themselves (destinations, packages, dial help, travel tips, fees)
// are not built here, so the home offers the one entry that is, the voice
// translator.
#include <memory>

#include "shell/PelixBaseViewController.h"

class InterRoamingHomeViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "InterRoamingHomeViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    // Pushes a new translation screen, animated.
    void openVoiceTranslate();

    const std::shared_ptr<platform::Button>& voiceButton() const { return voice_; }

private:
    std::shared_ptr<platform::Button> voice_;
};

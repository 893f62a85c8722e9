#pragma once
// The other-network home, first tab for users of other networks. Only a
// seam here: the greeting, the entry to the coin earnings (its button of
// tag 3) and the entry to the growth game (tag 4).
#include "shell/PelixBaseViewController.h"

namespace platform {
class Button;
class Control;
class Label;
}

class ONetComunicationViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "ONetComunicationViewController";
    static constexpr const char* kMainpageType = "10.1.1";
    ONetComunicationViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<platform::Button>& earningsButton() const { return earnings_; }
    const std::shared_ptr<platform::Button>& growthButton() const { return growth_; }

private:
    void openEarnings(platform::Control&);
    void openGrowth(platform::Control&);
    // The home's data, asked only while the user holds a token.
    void queryYwMainpageInfo();

    std::shared_ptr<platform::Label> greeting_;
    std::shared_ptr<platform::Button> earnings_;
    std::shared_ptr<platform::Button> growth_;
};

#pragma once
// The "about" page of the settings: icon, name, version, copyright and the
// statement page.
#include "shell/PelixBaseViewController.h"

class AboutViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "AboutViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void leftButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);
};

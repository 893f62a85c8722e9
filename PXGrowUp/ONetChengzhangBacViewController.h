#pragma once
// The game screen that other networks' home pushes: the same game below a
// navigation bar with a back button.
#include "PXGrowUp/MyChengzhangBacViewController.h"

namespace platform {
class Control;
}

class ONetChengzhangBacViewController : public MyChengzhangBacViewController {
public:
    static constexpr const char* kClassName = "ONetChengzhangBacViewController";
    static constexpr double kBarsHeight = 64;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftButtonTouch(platform::Control& sender);
};

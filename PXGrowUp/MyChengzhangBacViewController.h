#pragma once
// The growth-game tab: hosts the game's view while it is in front.
#include "app/shell/PelixBaseViewController.h"

class MyChengzhangBacViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "MyChengzhangBacViewController";
    MyChengzhangBacViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};

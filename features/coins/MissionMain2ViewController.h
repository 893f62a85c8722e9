#pragma once
// The gold-coin park: a titled screen until the coins feature fills it.
#include "app/shell/PelixBaseViewController.h"

class MissionMain2ViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "MissionMain2ViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};

#pragma once
// The module's plain screens: upright only. A screen that names an interface
// file (its nib name) takes its view from it.
#include "TelvixLibrary/UIViewControllerTelvix.h"
#include "platform/ui/NibViewController.h"

class TelvixBaseViewController : public platform::NibViewController, public UIViewControllerTelvix {
public:
    static constexpr const char* kClassName = "TelvixBaseViewController";
    const char* className() const override { return kClassName; }

    unsigned supportedInterfaceOrientations() const override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};

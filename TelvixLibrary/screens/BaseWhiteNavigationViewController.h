/*
 * Overrides two hooks of the module's base screen, one run at each appearance and one that styles
 * the navigation bar.
 */
#pragma once
// White module screens with the detail bar style.
#include "TelvixLibrary/screens/TelvixBaseViewController.h"

class BaseWhiteNavigationViewController : public TelvixBaseViewController {
public:
    static constexpr const char* kClassName = "BaseWhiteNavigationViewController";
    const char* className() const override { return kClassName; }

    void viewWillAppear(bool animated) override;
    void applyDetailNavigationBarStyle() override;
};

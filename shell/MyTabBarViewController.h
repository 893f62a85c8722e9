#pragma once
// The tab bar controller of the tab shell: a tap on another tab clears that
// tab's red dot (marking its badge seen) and a change to position 2 is traced.
#include "platform/ui/TabBarController.h"

class MyTabBarViewController : public platform::TabBarController {
public:
    static constexpr const char* kClassName = "MyTabBarViewController";
    const char* className() const override { return kClassName; }

    void tabBarDidSelectItem(platform::TabBar& bar, platform::TabBarItem& item) override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation o) const override;
};

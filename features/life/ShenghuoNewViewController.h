/*
 * Declares the life tab's controller, which adds its own constructor, load and appearance steps to
 * those of PelixBaseViewController.
 */
#pragma once
// The life home, second tab.
#include "app/shell/PelixBaseViewController.h"

class ShenghuoNewViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "ShenghuoNewViewController";
    ShenghuoNewViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

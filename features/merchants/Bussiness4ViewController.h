#pragma once
// The merchants home; its order button is bound to red badge "05_01".
#include <memory>

#include "app/shell/PelixBaseViewController.h"

class Bussiness4ViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "Bussiness4ViewController";
    static constexpr const char* kOrderBadge = "05_01";
    Bussiness4ViewController();
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

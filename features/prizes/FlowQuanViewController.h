#pragma once
// The data-coupon screen as the TV module holds it: the life tab hands a new
// one to the module, which opens it when the user asks for data coupons.
// The coupon list itself is not part of this build: the screen shows its
// title and the "no data" placeholder.
#include "shell/PelixBaseViewController.h"

class FlowQuanViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "FlowQuanViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};

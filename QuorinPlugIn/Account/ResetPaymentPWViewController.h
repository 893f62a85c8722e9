#pragma once
// The pay-password reset screen, opened by the base screen.
// Its screen comes from its interface file in QuorinLibBundle.bundle; the
// screen's own issue fills it.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class ResetPaymentPWViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "ResetPaymentPWViewController";
    ResetPaymentPWViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};

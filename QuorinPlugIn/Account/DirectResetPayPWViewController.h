#pragma once
// The direct pay-password reset after an SMS check. The core opens it with
// the reset's origin; its screen comes from its interface file in
// QuorinLibBundle.bundle.
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"

class DirectResetPayPWViewController : public BaseResetPayPWViewController {
public:
    static constexpr const char* kClassName = "DirectResetPayPWViewController";
    DirectResetPayPWViewController() : BaseResetPayPWViewController(kClassName) {}
    const char* className() const override { return kClassName; }
};

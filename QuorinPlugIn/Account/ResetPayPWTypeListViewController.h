#pragma once
// The list of pay-password reset ways, presented in a navigation controller
// of its own. Its screen comes from its interface file in QuorinLibBundle.bundle.
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"

class ResetPayPWTypeListViewController : public BaseResetPayPWViewController {
public:
    static constexpr const char* kClassName = "ResetPayPWTypeListViewController";
    ResetPayPWTypeListViewController() : BaseResetPayPWViewController(kClassName) {}
    const char* className() const override { return kClassName; }
};

#pragma once
// The SMS-code step of a pay-password reset. Its openers hand it the new
// password, the reset's origin and way, and the number the code went to; the
// account screens fill in its page.
#include <string>

#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"

class SMSCheckResetPWViewController : public BaseResetPayPWViewController {
public:
    static constexpr const char* kClassName = "SMSCheckResetPWViewController";
    SMSCheckResetPWViewController() : BaseResetPayPWViewController(kClassName) {}
    const char* className() const override { return kClassName; }

    // The last digits of the number the code went to.
    std::string mobileNo;
};

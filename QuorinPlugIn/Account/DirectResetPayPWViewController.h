#pragma once
// The direct pay-password reset of an account without security information:
// the new password first, then the SMS confirmation, which sends the code.
// Back from a reset begun in the login or card-unbinding dialog puts that
// dialog back.
#include "QuorinPlugIn/Account/ResetStepViewController.h"

class DirectResetPayPWViewController : public ResetStepViewController {
public:
    static constexpr const char* kClassName = "DirectResetPayPWViewController";
    DirectResetPayPWViewController() : ResetStepViewController(kClassName) { setNotNeedSendSMSWhenLoad(true); }
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void CheckData() override;
    void navbackAction();
};

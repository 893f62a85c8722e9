#pragma once
// The new pay password after an identity check: the card and question ways
// have a code sent and go on to the SMS confirmation, the phone way (whose
// code is known) resets at once.
#include "QuorinPlugIn/Account/ResetStepViewController.h"

class IndirectResetPayPWViewController : public ResetStepViewController {
public:
    static constexpr const char* kClassName = "IndirectResetPayPWViewController";
    IndirectResetPayPWViewController() : ResetStepViewController(kClassName) { setNotNeedSendSMSWhenLoad(true); }
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};

#pragma once
// The pay-password reset through the operator's service phone: a page that
// tells the payer to call; it sends nothing.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class DVServicePhoneResetViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "DVServicePhoneResetViewController";
    DVServicePhoneResetViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};

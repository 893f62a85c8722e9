#pragma once
// The reset by quick-pay card: the card number and the resident ID number.
// OK lights once the ID has 15 or 18 characters and the card at least 15
// (its grouping blanks counted); the card goes on without its blanks and
// both travel in the reset request.
#include <memory>

#include "QuorinPlugIn/Account/ResetStepViewController.h"

namespace platform {
class Label;
}

class BankResetPayPWViewController : public ResetStepViewController {
public:
    static constexpr const char* kClassName = "BankResetPayPWViewController";
    BankResetPayPWViewController() : ResetStepViewController(kClassName) { setNotNeedSendSMSWhenLoad(true); }
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void CheckData() override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;

    std::shared_ptr<platform::Label> lblBankName() const { return lblBankName_.lock(); }
    bool isIDNumberInit() const { return isIDNumberInit_; }
    bool isBankCardInit() const { return isBankCardInit_; }

private:
    std::weak_ptr<platform::Label> lblBankName_;
    bool isIDNumberInit_ = false, isBankCardInit_ = false;
};

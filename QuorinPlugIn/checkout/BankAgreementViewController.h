#pragma once
// The quick-pay agreement, a text held in the page's interface file; from
// the card-information page it is presented in a navigation controller of
// its own and its back button dismisses that.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class BankAgreementViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "BankAgreementViewController";
    BankAgreementViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    bool isFromDialogFillBank() const { return isFromDialogFillBank_; }
    void setIsFromDialogFillBank(bool value) { isFromDialogFillBank_ = value; }
    void actionNavBack();

private:
    bool isFromDialogFillBank_ = false;
};

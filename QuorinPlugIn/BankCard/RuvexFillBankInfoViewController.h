#pragma once
// The checkout's sheet of the bank reserved-information form: the same rows,
// checks and submission for the card chosen on the checkout page, without the
// heading and the pay password, with its own way in and out and its next
// screens over the checkout.
#include <memory>

#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"

namespace platform {
class LayoutConstraint;
}

class RuvexFillBankInfoViewController : public KVFilloutBankInfoViewController {
public:
    static constexpr const char* kClassName = "RuvexFillBankInfoViewController";
    static constexpr double kSlideOut = 0.25;
    RuvexFillBankInfoViewController() : KVFilloutBankInfoViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    std::shared_ptr<platform::View> viewContainer() const { return viewContainer_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> viewConstraintHeight() const { return viewConstraintHeight_.lock(); }

    void actionBtnNavBack(platform::Control& sender);
    void dismissView();
    void agreementAction(platform::Control& sender) override;
    void enterSMSCheck() override;

protected:
    bool isSheet() const override { return true; }
    bool registering() const override { return false; }
    void enterLargeMoneyUpgrade(const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& page) override;

private:
    void dismissLater();

    std::weak_ptr<platform::View> viewContainer_;
    std::weak_ptr<platform::LayoutConstraint> viewConstraintHeight_;
};

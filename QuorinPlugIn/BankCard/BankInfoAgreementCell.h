#pragma once
// The consent box with the agreement link, the registration-agreement link and the form's Next
// button; always a form's last row.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class Button;
}  // namespace platform

class BankInfoAgreementCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoAgreementCell";
    BankInfoAgreementCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Button> btnCheck() const { return btnCheck_.lock(); }
    std::shared_ptr<platform::Button> btnAgreement() const { return btnAgreement_.lock(); }
    std::shared_ptr<platform::Button> btnNext() const { return btnNext_.lock(); }
    std::shared_ptr<platform::View> viewRegisterAgreement() const { return viewRegisterAgreement_.lock(); }
    std::shared_ptr<platform::Button> btnRegisterAgreement() const { return btnRegisterAgreement_.lock(); }

private:
    std::weak_ptr<platform::Button> btnCheck_;
    std::weak_ptr<platform::Button> btnAgreement_;
    std::weak_ptr<platform::Button> btnNext_;
    std::weak_ptr<platform::View> viewRegisterAgreement_;
    std::weak_ptr<platform::Button> btnRegisterAgreement_;
};

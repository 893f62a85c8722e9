#pragma once
// The cardholder's name, with the button that explains who may be the cardholder.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

class BankInfoNameCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoNameCell";
    BankInfoNameCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfName() const { return tfName_.lock(); }
    std::shared_ptr<platform::Button> btnBankCardOwnerCheckInfo() const { return btnBankCardOwnerCheckInfo_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfName_;
    std::weak_ptr<platform::Button> btnBankCardOwnerCheckInfo_;
};

#pragma once
// The mobile number the bank holds for the card, with its information button.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

class BankInfoMobileNOCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoMobileNOCell";
    BankInfoMobileNOCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfMobileNo() const { return tfMobileNo_.lock(); }
    std::shared_ptr<platform::Button> btnBankMoblileCheckInfo() const { return btnBankMoblileCheckInfo_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfMobileNo_;
    std::weak_ptr<platform::Button> btnBankMoblileCheckInfo_;
};

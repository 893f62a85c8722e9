#pragma once
// The row that names the card (bank and card type) in a label.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class Label;
}  // namespace platform

class BankInfoCardTypeCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoCardTypeCell";
    BankInfoCardTypeCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblBankInfoCardType() const { return lblBankInfoCardType_.lock(); }

private:
    std::weak_ptr<platform::Label> lblBankInfoCardType_;
};

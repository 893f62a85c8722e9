#pragma once
// The cardholder's ID-card number.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class TextField;
}  // namespace platform

class BankInfoIDCardCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoIDCardCell";
    BankInfoIDCardCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfIDCard() const { return tfIDCard_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfIDCard_;
};

#pragma once
// Where a debit card's account was opened, chosen with a picker (the button starts as "银行卡开户省市").
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class Button;
}  // namespace platform

class BankInfoProvinceCityCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoProvinceCityCell";
    BankInfoProvinceCityCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Button> btnSelectProvinceAndCity() const { return btnSelectProvinceAndCity_.lock(); }

private:
    std::weak_ptr<platform::Button> btnSelectProvinceAndCity_;
};

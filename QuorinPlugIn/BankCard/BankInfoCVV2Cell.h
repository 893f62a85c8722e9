#pragma once
// The credit card's CVV2.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class TextField;
}  // namespace platform

class BankInfoCVV2Cell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoCVV2Cell";
    BankInfoCVV2Cell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> tfCVV2() const { return tfCVV2_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfCVV2_;
};

#pragma once
// The card's validity, chosen with a picker (the button starts as "月份/年份"), with its information
// button.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

namespace platform {
class Button;
}  // namespace platform

class BankInfoValidTimeCell : public BaseBankInfoCell {
public:
    static constexpr const char* kClassName = "BankInfoValidTimeCell";
    BankInfoValidTimeCell() : BaseBankInfoCell(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Button> btnMonthAndYear() const { return btnMonthAndYear_.lock(); }
    std::shared_ptr<platform::Button> btnInfo() const { return btnInfo_.lock(); }

private:
    std::weak_ptr<platform::Button> btnMonthAndYear_;
    std::weak_ptr<platform::Button> btnInfo_;
};

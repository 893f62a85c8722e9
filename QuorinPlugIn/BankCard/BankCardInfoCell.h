#pragma once
// The row that names the card (bank and card type) in a disabled field.
// Its layout and outlets come from the form's cell-set interface file.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class TextField;
}  // namespace platform

class BankCardInfoCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "BankCardInfoCell";
    BankCardInfoCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::TextField> bankCardTypeUITextField() const { return bankCardTypeUITextField_.lock(); }

private:
    std::weak_ptr<platform::TextField> bankCardTypeUITextField_;
};

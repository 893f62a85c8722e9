#pragma once
// A bank row of the bank lists: the bank's name and the card type.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}
struct QuorinBankInfoData;

class BankSupportListViewCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "BankSupportListViewCell";
    BankSupportListViewCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> bankNameUILabel() const { return bankNameUILabel_.lock(); }
    std::shared_ptr<platform::Label> cardTypeUILabel() const { return cardTypeUILabel_.lock(); }

    // The row of a bank in either list, reused or loaded from its interface file.
    static std::shared_ptr<BankSupportListViewCell> cellForBank(platform::TableView& table, const QuorinBankInfoData& bank);

private:
    std::weak_ptr<platform::Label> bankNameUILabel_, cardTypeUILabel_;
};

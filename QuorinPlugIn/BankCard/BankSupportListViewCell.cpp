#include "QuorinPlugIn/BankCard/BankSupportListViewCell.h"

#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void BankSupportListViewCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("bankNameUILabel", bankNameUILabel_);
    c.outlet("cardTypeUILabel", cardTypeUILabel_);
}

std::shared_ptr<BankSupportListViewCell> BankSupportListViewCell::cellForBank(platform::TableView& table,
                                                                              const QuorinBankInfoData& bank) {
    auto cell = dequeueOrLoadCell<BankSupportListViewCell>(table, kClassName);
    if (auto name = cell->bankNameUILabel()) {
        name->setText(bank.strBankName);
        name->setTextColor(platform::Color::rgb(19, 37, 46));
    }
    if (auto type = cell->cardTypeUILabel()) {
        type->setText(bank.strBankCardTypeName);
        type->setTextColor(platform::Color::rgb(90, 97, 100));
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    cell->setSeparatorInset({});
    return cell;
}

namespace {
const platform::RegisterView<BankSupportListViewCell> registeredBankSupportListViewCell(
    BankSupportListViewCell::kClassName);
}

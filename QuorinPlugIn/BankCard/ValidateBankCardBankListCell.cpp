#include "QuorinPlugIn/BankCard/ValidateBankCardBankListCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void ValidateBankCardBankListCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblBankList", lblBankList_);
}

namespace {
const platform::RegisterView<ValidateBankCardBankListCell> registeredValidateBankCardBankListCell(
    ValidateBankCardBankListCell::kClassName);
}

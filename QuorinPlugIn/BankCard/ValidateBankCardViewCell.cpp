#include "QuorinPlugIn/BankCard/ValidateBankCardViewCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"

void ValidateBankCardViewCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("btnViewBankList", btnViewBankList_);
}

namespace {
const platform::RegisterView<ValidateBankCardViewCell> registeredValidateBankCardViewCell(
    ValidateBankCardViewCell::kClassName);
}

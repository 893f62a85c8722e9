#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

void BankInfoNameCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfName", tfName_);
    c.outlet("btnBankCardOwnerCheckInfo", btnBankCardOwnerCheckInfo_);
}

namespace {
const platform::RegisterView<BankInfoNameCell> registeredBankInfoNameCell(BankInfoNameCell::kClassName);
}

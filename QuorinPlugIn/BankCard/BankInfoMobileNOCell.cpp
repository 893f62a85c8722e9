#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

void BankInfoMobileNOCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfMobileNo", tfMobileNo_);
    c.outlet("btnBankMoblileCheckInfo", btnBankMoblileCheckInfo_);
}

namespace {
const platform::RegisterView<BankInfoMobileNOCell> registeredBankInfoMobileNOCell(BankInfoMobileNOCell::kClassName);
}

#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"

void BankInfoValidTimeCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("btnMonthAndYear", btnMonthAndYear_);
    c.outlet("btnInfo", btnInfo_);
}

namespace {
const platform::RegisterView<BankInfoValidTimeCell> registeredBankInfoValidTimeCell(BankInfoValidTimeCell::kClassName);
}

#include "QuorinPlugIn/BankCard/BankInfoTitleCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void BankInfoTitleCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("titleUILabel", titleUILabel_);
}

namespace {
const platform::RegisterView<BankInfoTitleCell> registeredBankInfoTitleCell(BankInfoTitleCell::kClassName);
}

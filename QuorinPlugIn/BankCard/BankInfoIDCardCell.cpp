#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void BankInfoIDCardCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfIDCard", tfIDCard_);
}

namespace {
const platform::RegisterView<BankInfoIDCardCell> registeredBankInfoIDCardCell(BankInfoIDCardCell::kClassName);
}

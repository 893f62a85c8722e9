#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void BankInfoCVV2Cell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfCVV2", tfCVV2_);
}

namespace {
const platform::RegisterView<BankInfoCVV2Cell> registeredBankInfoCVV2Cell(BankInfoCVV2Cell::kClassName);
}

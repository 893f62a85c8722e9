#include "QuorinPlugIn/BankCard/BankInfoCardTypeCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void BankInfoCardTypeCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblBankInfoCardType", lblBankInfoCardType_);
}

namespace {
const platform::RegisterView<BankInfoCardTypeCell> registeredBankInfoCardTypeCell(BankInfoCardTypeCell::kClassName);
}

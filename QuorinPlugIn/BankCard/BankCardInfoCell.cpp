#include "QuorinPlugIn/BankCard/BankCardInfoCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void BankCardInfoCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("bankCardTypeUITextField", bankCardTypeUITextField_);
}

namespace {
const platform::RegisterView<BankCardInfoCell> registeredBankCardInfoCell(BankCardInfoCell::kClassName);
}

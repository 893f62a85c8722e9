#include "QuorinPlugIn/BankCard/ValidateBankCardNextCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"

void ValidateBankCardNextCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("btnNext", btnNext_);
}

namespace {
const platform::RegisterView<ValidateBankCardNextCell> registeredValidateBankCardNextCell(
    ValidateBankCardNextCell::kClassName);
}

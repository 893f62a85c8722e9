#include "QuorinPlugIn/BankCard/ValidateBankCardNoCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void ValidateBankCardNoCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfCardNumber", tfCardNumber_);
}

void ValidateBankCardNoCell::awakeFromNib() {
    if (auto field = tfCardNumber()) field->setTag(kFieldTag);
}

namespace {
const platform::RegisterView<ValidateBankCardNoCell> registeredValidateBankCardNoCell(
    ValidateBankCardNoCell::kClassName);
}

#include "QuorinPlugIn/BankCard/ValidateBankMobileNoCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void ValidateBankMobileNoCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfMobileNumber", tfMobileNumber_);
}

void ValidateBankMobileNoCell::awakeFromNib() {
    if (auto field = tfMobileNumber()) field->setTag(kFieldTag);
}

namespace {
const platform::RegisterView<ValidateBankMobileNoCell> registeredValidateBankMobileNoCell(
    ValidateBankMobileNoCell::kClassName);
}

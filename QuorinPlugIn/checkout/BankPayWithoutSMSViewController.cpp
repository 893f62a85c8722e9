#include "QuorinPlugIn/checkout/BankPayWithoutSMSViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<BankPayWithoutSMSViewController> registeredBankPayWithoutSMSViewController(
    BankPayWithoutSMSViewController::kClassName);
}

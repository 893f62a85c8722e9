#include "QuorinPlugIn/checkout/BankPayWithoutSMSViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<BankPayWithoutSMSViewController> registration(
    BankPayWithoutSMSViewController::kClassName);
}

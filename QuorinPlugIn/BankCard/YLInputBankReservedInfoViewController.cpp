#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<YLInputBankReservedInfoViewController> registration(YLInputBankReservedInfoViewController::kClassName);
}

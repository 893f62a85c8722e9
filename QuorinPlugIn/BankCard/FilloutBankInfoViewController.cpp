#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<FilloutBankInfoViewController> registration(
    FilloutBankInfoViewController::kClassName);
}

#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<KVFilloutBankInfoViewController> registration(
    KVFilloutBankInfoViewController::kClassName);
}

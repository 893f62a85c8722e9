#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<BankFillOutInfoViewController> registration(BankFillOutInfoViewController::kClassName);
}

#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<FillBankCardNoViewController> registration(FillBankCardNoViewController::kClassName);
}

#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<BankMobileFillViewController> registration(BankMobileFillViewController::kClassName);
}

#include "QuorinPlugIn/checkout/AddBankCardViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<AddBankCardViewController> registration(AddBankCardViewController::kClassName);
}

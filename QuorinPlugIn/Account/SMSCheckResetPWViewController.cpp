#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<SMSCheckResetPWViewController> registration(
    SMSCheckResetPWViewController::kClassName);
}

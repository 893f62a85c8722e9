#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<DirectResetPayPWViewController> registration(DirectResetPayPWViewController::kClassName);
}

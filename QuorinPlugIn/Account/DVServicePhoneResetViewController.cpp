#include "QuorinPlugIn/Account/DVServicePhoneResetViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<DVServicePhoneResetViewController> registration(DVServicePhoneResetViewController::kClassName);
}

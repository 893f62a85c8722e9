#include "QuorinPlugIn/Account/DVServicePhoneResetViewController.h"

#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "platform/ui/ClassRegistry.h"

void DVServicePhoneResetViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(ResetPayPWTypeListViewController::kTitle);
}

namespace {
const platform::RegisterViewController<DVServicePhoneResetViewController> registeredDVServicePhoneResetViewController(
    DVServicePhoneResetViewController::kClassName);
}

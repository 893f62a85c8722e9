#include "QuorinPlugIn/Account/PWProtectPhoneView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextField.h"

void PWProtectPhoneView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfSMSCode", tfSMSCode_);
    c.outlet("btnrequestSMSCode", btnrequestSMSCode_);
}

namespace {
const platform::RegisterView<PWProtectPhoneView> registeredPWProtectPhoneView(PWProtectPhoneView::kClassName);
}

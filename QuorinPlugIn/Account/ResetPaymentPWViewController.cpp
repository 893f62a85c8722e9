#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"

#include "platform/ui/ClassRegistry.h"

void ResetPaymentPWViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    setTitle("重置支付密码");
}

namespace {
const platform::RegisterViewController<ResetPaymentPWViewController> registration(ResetPaymentPWViewController::kClassName);
}

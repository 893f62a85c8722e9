#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"

#include "platform/ui/ClassRegistry.h"

void PWAuthorizationViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    setTitle("支付密码授权");
}

namespace {
const platform::RegisterViewController<PWAuthorizationViewController> registration(PWAuthorizationViewController::kClassName);
}

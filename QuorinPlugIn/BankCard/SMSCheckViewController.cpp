#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"

#include "platform/ui/ClassRegistry.h"

void SMSCheckViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    setTitle(identifyRequired_ ? "安全认证" : "填写短信验证码");
}

namespace {
const platform::RegisterViewController<SMSCheckViewController> registration(SMSCheckViewController::kClassName);
}

#include "QuorinPlugIn/BankCard/RuvexUpdateInfoViewController.h"

#include "platform/ui/ClassRegistry.h"

void RuvexUpdateInfoViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    setTitle("完善信息");
}

namespace {
const platform::RegisterViewController<RuvexUpdateInfoViewController> registration(RuvexUpdateInfoViewController::kClassName);
}

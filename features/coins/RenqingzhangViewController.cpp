#include "features/coins/RenqingzhangViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<RenqingzhangViewController> registeredRenqingzhangViewController(
    RenqingzhangViewController::kClassName);
}

void RenqingzhangViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitle("人情账");
    setLeftButtonHiden(false);
}

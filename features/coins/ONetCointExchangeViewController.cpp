#include "features/coins/ONetCointExchangeViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<ONetCointExchangeViewController> registeredONetCointExchangeViewController(
    ONetCointExchangeViewController::kClassName);
}

void ONetCointExchangeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitle("金币兑换");
    setLeftButtonHiden(false);
}

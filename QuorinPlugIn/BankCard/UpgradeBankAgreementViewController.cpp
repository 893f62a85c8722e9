#include "QuorinPlugIn/BankCard/UpgradeBankAgreementViewController.h"

#include "platform/ui/ClassRegistry.h"

void UpgradeBankAgreementViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
}

namespace {
const platform::RegisterViewController<UpgradeBankAgreementViewController> registeredUpgradeBankAgreementViewController(
    UpgradeBankAgreementViewController::kClassName);
}

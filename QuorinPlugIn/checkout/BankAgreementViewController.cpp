#include "QuorinPlugIn/checkout/BankAgreementViewController.h"

#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

void BankAgreementViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle("快捷支付协议");
    if (isFromDialogFillBank_) ReplaceLeftTarget(&BankAgreementViewController::actionNavBack);
}

void BankAgreementViewController::actionNavBack() {
    if (auto nav = navigationController()) nav->dismissViewControllerAnimatedCompletion(true);
}

namespace {
const platform::RegisterViewController<BankAgreementViewController> registeredBankAgreementViewController(
    BankAgreementViewController::kClassName);
}

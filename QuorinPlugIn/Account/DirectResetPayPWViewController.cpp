#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"

#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

void DirectResetPayPWViewController::viewDidLoad() {
    ResetStepViewController::viewDidLoad();
    aResetPWType = 0;
    bNeedOnceSMSCode = false;
    setUpStep(ResetPayPWTypeListViewController::kTitle);
    if (isFromLoginDialog() || isFromUnwrapPWDialog()) ReplaceLeftTarget(&DirectResetPayPWViewController::navbackAction);
    else ReplaceLeftTarget(&DirectResetPayPWViewController::backPressed);
}

void DirectResetPayPWViewController::CheckData() {
    if (CheckPW()) pushNext(std::make_shared<SMSCheckResetPWViewController>());
}

void DirectResetPayPWViewController::navbackAction() {
    auto keep = self();
    // Its bar lies on the shared navigation bar: it goes with the page.
    RemoveCommonNav();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    auto s = Session::Instance();
    auto dialog = isFromUnwrapPWDialog() ? s->ruvexDialogUnwrapPWView
                  : isFromLoginDialog()  ? s->ruvexDialogLoginController
                                         : nullptr;
    auto base = vcBase();
    if (!dialog || !base) return;
    if (auto baseNav = base->navigationController()) baseNav->view()->addSubview(dialog);
    else base->view()->addSubview(dialog);
}

namespace {
const platform::RegisterViewController<DirectResetPayPWViewController> registeredDirectResetPayPWViewController(
    DirectResetPayPWViewController::kClassName);
}

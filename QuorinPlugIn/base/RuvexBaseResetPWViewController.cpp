/*
 * Replaces the back action of a reset screen that came from the login dialog.
 */
#include "QuorinPlugIn/base/RuvexBaseResetPWViewController.h"

#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/NavigationController.h"

void RuvexBaseResetPWViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    // Read only here, so setIsFromLoginDialog() has to be called before the view loads.
    if (isFromLoginDialog_) ReplaceLeftTarget(&RuvexBaseResetPWViewController::navbackAction);
}

void RuvexBaseResetPWViewController::navbackAction() {
    // The pop may drop the stack's reference, the last one, while vcBase_ is still needed below.
    auto keep = self();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    auto dialog = Session::Instance()->ruvexDialogLoginController;
    if (!dialog || !vcBase_) return;
    auto nav = vcBase_->navigationController();
    (nav ? nav->view() : vcBase_->view())->addSubview(dialog);
}

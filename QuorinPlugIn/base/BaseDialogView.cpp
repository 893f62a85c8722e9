#include "QuorinPlugIn/base/BaseDialogView.h"

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

void BaseDialogView::naviReturnToCaller(const platform::Value* data) {
    auto keep = sharedView();
    auto session = Session::Instance();
    auto screen = vc();
    auto callerNav = session->vcMain ? session->vcMain->navigationController() : nullptr;
    if (!session->bNotPopToMain) {
        if (callerNav) callerNav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
        if (session->bHasNav && callerNav && session->vcMain) {
            callerNav->popToViewControllerAnimated(session->vcMain, true);
        } else if (screen && screen->navigationController()) {
            screen->navigationController()->dismissViewControllerAnimatedCompletion(true);
        }
    }
    if (callerNav) callerNav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
    if (auto delegate = session->delegate.lock()) delegate->QuorinInterfaceDidFinishWithData(screen, data);
    removeFromSuperview();
    Session::Instance()->clear();
}

#include "QuorinPlugIn/Account/Wallet/RuvexVesquinViewController.h"

#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

void RuvexVesquinViewController::backToVesquinNoAlert() {
    auto keep = self();
    auto session = Session::Instance();
    auto hostNav = session->vcMain ? session->vcMain->navigationController() : nullptr;
    if (!session->bNotPopToMain) {
        if (hostNav) hostNav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
        auto nav = navigationController();
        if (session->bHasNav) {
            auto host = std::dynamic_pointer_cast<platform::ViewController>(session->delegate.lock());
            if (nav && host) nav->popToViewControllerAnimated(host, true);
        } else if (nav) {
            nav->dismissViewControllerAnimatedCompletion(true, nullptr);
        }
    }
    if (hostNav) hostNav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
    if (auto dialog = session->payPWDialogController) dialog->removeFromSuperview();
    endVisitWithoutResult(keep);
}

void RuvexVesquinViewController::endVisitWithoutResult(const std::shared_ptr<platform::ViewController>& sender) {
    if (auto delegate = Session::Instance()->delegate.lock()) delegate->QuorinInterfaceDidFinishWithData(sender, nullptr);
    Session::Instance()->clear();
    RuvexVesquinSession::Instance()->clear();
}

namespace {
const platform::RegisterViewController<RuvexVesquinViewController> registeredRuvexVesquinViewController(
    RuvexVesquinViewController::kClassName);
}

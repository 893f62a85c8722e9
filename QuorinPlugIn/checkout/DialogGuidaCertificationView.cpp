#include "QuorinPlugIn/checkout/DialogGuidaCertificationView.h"

#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/UIViewEx.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<DialogGuidaCertificationView> DialogGuidaCertificationView::initWithFrame(const platform::Rect& frame) {
    auto guide = loadBundleNib<DialogGuidaCertificationView>("DialogGuidaCertificationView");
    guide->setFrame(frame);
    auto dress = [](const std::shared_ptr<platform::Button>& button, const platform::Color& colour) {
        if (!button) return;
        button->setBackgroundColor(colour);
        button->setTitleColorForState(platform::Color::white(), platform::ControlStateNormal);
        button->layer()->setCornerRadius(3);
    };
    dress(guide->btnCancel(), platform::Color::rgb(219, 219, 219));
    dress(guide->btnCertification(), platform::Color::rgb(1, 133, 208));
    return guide;
}

void DialogGuidaCertificationView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblPrompt", lblPrompt_);
    c.outlet("btnCertification", btnCertification_);
    c.outlet("btnCancel", btnCancel_);
    c.action<&DialogGuidaCertificationView::enterSMSCode>(this);
    c.action<&DialogGuidaCertificationView::giveUpGuidarCertification>(this);
}

std::shared_ptr<platform::ViewController> DialogGuidaCertificationView::viewController() const {
    return UIViewEx::ViewController(*this);
}

void DialogGuidaCertificationView::pushViewController(const std::shared_ptr<platform::ViewController>& screen) {
    auto holder = viewController();
    auto nav = std::dynamic_pointer_cast<platform::NavigationController>(holder);
    if (!nav && holder) nav = holder->navigationController();
    remove();
    if (nav) nav->pushViewControllerAnimated(screen, true);
}

void DialogGuidaCertificationView::enterSMSCode(platform::Control&) {
    auto check = std::make_shared<SMSCheckViewController>();
    check->setIsFromDialog(true);
    check->setIdentifyRequired(true);
    check->setDicPayResult(dicPayResult_);
    pushViewController(check);
}

void DialogGuidaCertificationView::giveUpGuidarCertification(platform::Control&) {
    const auto result = dicPayResult_;
    naviReturnToCaller(result);
}

void DialogGuidaCertificationView::naviReturnToCaller(const platform::Value& result) {
    auto keep = sharedView();
    auto session = Session::Instance();
    auto holder = viewController();
    auto callerNav = session->vcMain ? session->vcMain->navigationController() : nullptr;
    if (auto delegate = session->delegate.lock()) delegate->QuorinInterfaceDidFinishWithData(holder, &result);
    if (!session->bNotPopToMain) {
        if (callerNav) callerNav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
        auto nav = std::dynamic_pointer_cast<platform::NavigationController>(holder);
        if (!nav && holder) nav = holder->navigationController();
        if (nav) nav->dismissViewControllerAnimatedCompletion(true);
    }
    remove();
    if (callerNav) callerNav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
    Session::Instance()->clear();
}

namespace {
const platform::RegisterView<DialogGuidaCertificationView> registeredDialogGuidaCertificationView(
    "DialogGuidaCertificationView");
}

#include "QuorinPlugIn/Account/ResetPaymentPWViewController.h"

#include <algorithm>

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/PWAuthorizationViewController.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"

ResetPaymentPWViewController::~ResetPaymentPWViewController() = default;

void ResetPaymentPWViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("tfPayPW0", tfPayPW0_);
    c.outlet("tfPayPW1", tfPayPW1_);
    c.outlet("lblMobileNo", lblMobileNo_);
    c.action<&ResetPaymentPWViewController::swShowPWAction>(this);
    c.action<&ResetPaymentPWViewController::ResetPWAction>(this);
    c.action<&ResetPaymentPWViewController::TapAction>(this);
}

void ResetPaymentPWViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    std::weak_ptr<platform::TextFieldDelegate> delegate =
        std::static_pointer_cast<platform::TextFieldDelegate>(std::static_pointer_cast<ResetPaymentPWViewController>(self()));
    if (auto second = tfPayPW1()) second->setDelegate(delegate);
    if (auto label = lblMobileNo()) label->setText(Session::Instance()->strMobileNo);
    if (auto first = tfPayPW0()) {
        first->setDelegate(delegate);
        focusWhenShown(first);
    }
}

void ResetPaymentPWViewController::textFieldDidEndEditing(platform::TextField& field) {
    if (&field == tfPayPW0().get()) strPayPW0 = field.text();
    else strPayPW1 = field.text();
}

void ResetPaymentPWViewController::TapAction() { view()->endEditing(true); }

void ResetPaymentPWViewController::swShowPWAction(platform::Control& sender) {
    auto* toggle = dynamic_cast<platform::Switch*>(&sender);
    if (!toggle) return;
    for (const auto& field : {tfPayPW0(), tfPayPW1()})
        if (field) field->setSecureTextEntry(!toggle->isOn());
}

bool ResetPaymentPWViewController::IsPWSame() const {
    auto first = tfPayPW0(), second = tfPayPW1();
    return (first ? first->text() : std::string()) == (second ? second->text() : std::string());
}

void ResetPaymentPWViewController::ResetPWAction(platform::Control&) {
    // A field still being edited stores its entry first: the password sent
    // is the one just compared.
    view()->endEditing(true);
    if (auto first = tfPayPW0()) strPayPW0 = first->text();
    if (auto second = tfPayPW1()) strPayPW1 = second->text();
    if (!IsPWSame()) {
        ShowMessageBox(kNotSame);
        return;
    }
    auto s = Session::Instance();
    s->strSecAnswer1 = strAnswer;
    s->smsCode = strSMSCode;
    VeltoHttpRequest::sharedClient()->requestResetPWPasswordWithDelegate(aResetPWType, strPayPW0, asDelegate());
}

void ResetPaymentPWViewController::ProcessSucXML(const QuorinReply&) {
    auto nav = navigationController();
    if (!nav) return;
    const auto stack = nav->viewControllers();
    auto parent = Session::Instance()->vcResetPWParent;
    if (parent && std::find(stack.begin(), stack.end(), parent) != stack.end()) {
        nav->popToViewControllerAnimated(parent, true);
        return;
    }
    // No starting screen recorded: back to the screen that opened the reset.
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if (std::dynamic_pointer_cast<PWAuthorizationViewController>(*it) ||
            std::dynamic_pointer_cast<ResetPaymentPWViewController>(*it)) {
            if (it != stack.begin()) nav->popToViewControllerAnimated(*(it - 1), true);
            return;
        }
    }
}

namespace {
const platform::RegisterViewController<ResetPaymentPWViewController> registeredResetPaymentPWViewController(
    ResetPaymentPWViewController::kClassName);
}

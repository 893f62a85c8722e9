#include "QuorinPlugIn/Account/PhoneResetPayPWViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/IndirectResetPayPWViewController.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16.h"

void PhoneResetPayPWViewController::declareConnections(platform::InterfaceConnections& c) {
    ResetStepViewController::declareConnections(c);
    c.outlet("btnRequireSMS", btnRequireSMS_);
    c.outlet("btnSMSCode", btnSMSCode_);
    c.outlet("lblPrompt", lblPrompt_);
    c.action<&PhoneResetPayPWViewController::requestSMSCodeAction>(this);
    c.action<&PhoneResetPayPWViewController::noVerifyCodeReceived>(this);
}

void PhoneResetPayPWViewController::viewDidLoad() {
    // The code request of the SMS base goes as the view loads: the buttons are styled first.
    styleCodeButtons(btnRequireSMS(), btnSMSCode());
    ResetStepViewController::viewDidLoad();
    aResetPWType = 2;
    bNeedOnceSMSCode = false;
    setUpStep("密保手机");
    showPrompt(lblPrompt(), maskedNumberPrompt(Session::Instance()->strSecMobileNo), platform::Color::rgb(136, 136, 136));
    if (auto code = tfSMSCode())
        code->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
            std::static_pointer_cast<PhoneResetPayPWViewController>(self())));
}

void PhoneResetPayPWViewController::requestSMSCodeAction(platform::Control*) {
    VeltoHttpRequest::sharedClient()->requestPWMobileSMSCode(asDelegate());
    setRequest(kRequestSMS);
}

void PhoneResetPayPWViewController::countDownAction() { tickCountDown(btnRequireSMS()); }

void PhoneResetPayPWViewController::noVerifyCodeReceived(platform::Control&) { showNoCodeHelp(); }

bool PhoneResetPayPWViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                            platform::Range range,
                                                                                            const std::string&) {
    if (&field != tfSMSCode().get()) return true;
    // The text before the keystroke: more than 4 when typing, more than 6 when deleting.
    const std::size_t before = platform::utf16::length(field.text());
    enableOK(range.length == 0 ? before > 4 : before > 6);
    return true;
}

void PhoneResetPayPWViewController::CheckData() {
    if (auto code = tfSMSCode()) strSMSCode = code->text();
    pushNext(std::make_shared<IndirectResetPayPWViewController>());
}

namespace {
const platform::RegisterViewController<PhoneResetPayPWViewController> registeredPhoneResetPayPWViewController(
    PhoneResetPayPWViewController::kClassName);
}

/*
 * Runs the code-entry step on top of ResetStepViewController, splitting its behaviour by
 * aResetPWType. By card, the number's last digits come from the opener or from the SMS reply;
 * otherwise the number is taken from the session. Sending a code marks the request as kRequestSMS,
 * and ProcessSucXML uses that mark to tell its reply from those the base handles. The typed code
 * is copied into strSMSCode in CheckPW, before the base's own check.
 */
#include "QuorinPlugIn/Account/SMSCheckResetPWViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/SixCharacterEntry.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16.h"

void SMSCheckResetPWViewController::declareConnections(platform::InterfaceConnections& c) {
    ResetStepViewController::declareConnections(c);
    c.outlet("titleUILabel", titleUILabel_);
    c.outlet("verifycodeTextField", verifycodeTextField_);
    c.outlet("getVerifyCodeUIButton", getVerifyCodeUIButton_);
    c.outlet("btnSMSCode", btnSMSCode_);
    c.action<&SMSCheckResetPWViewController::requestSMSCodeAction>(this);
    c.action<&SMSCheckResetPWViewController::noVerifyCodeReceived>(this);
}

void SMSCheckResetPWViewController::viewDidLoad() {
    ResetStepViewController::viewDidLoad();
    setUpStep("填写短信验证码");
    showMobileNO();
    styleCodeButtons(getVerifyCodeUIButton(), btnSMSCode_.lock());
    if (auto code = verifycodeTextField())
        code->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
            std::static_pointer_cast<SMSCheckResetPWViewController>(self())));
    // When no SMS needs sending on load, the count-down starts with the screen; no request is sent
    // from here in either case.
    if (notNeedSendSMSWhenLoad()) startCountDown(0);
}

void SMSCheckResetPWViewController::requestSMSCodeAction(platform::Control*) {
    VeltoHttpRequest::sharedClient()->requestSMSByTypeWithDelegate(aResetPWType == kByCard ? 99 : 1, asDelegate());
    setRequest(kRequestSMS);
}

void SMSCheckResetPWViewController::countDownAction() { tickCountDown(getVerifyCodeUIButton()); }

void SMSCheckResetPWViewController::showMobileNO() {
    std::string text;
    if (aResetPWType == kByCard) {
        // With "1234" the prompt names *******1234, eleven places in all. Fewer than four digits
        // leave the prompt empty until a reply brings them.
        if (platform::utf16::length(mobileNo) >= 4) text = "请填写*******" + mobileNo + "收到的短信验证码";
    } else {
        // Overwrites whatever the opener put into mobileNo.
        mobileNo = Session::Instance()->strMobileNo;
        text = maskedNumberPrompt(mobileNo);
    }
    showPrompt(titleUILabel(), text, platform::Color::rgb(90, 97, 100));
}

void SMSCheckResetPWViewController::noVerifyCodeReceived(platform::Control&) { showNoCodeHelp(); }

bool SMSCheckResetPWViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                            platform::Range range,
                                                                                            const std::string& text) {
    if (&field != verifycodeTextField().get()) return true;
    if (!text.empty()) {
        // The helper decides both whether the field may take the text and whether the code is now
        // complete; OK follows the second, the return value the first.
        const auto edit = SixCharacterEntry::insertion(field, range, text);
        enableOK(edit.full);
        return edit.taken;
    }
    // An empty replacement is a deletion, and the field still has its old text here: deleting from
    // a six-character code gives 6 > 6, so OK goes off.
    enableOK(platform::utf16::length(field.text()) > 6);
    return true;
}

bool SMSCheckResetPWViewController::CheckPW() {
    // Must come before the base's check, so that strSMSCode holds what the field shows now. A
    // missing field leaves the old value.
    if (auto code = verifycodeTextField()) strSMSCode = code->text();
    return ResetStepViewController::CheckPW();
}

void SMSCheckResetPWViewController::OKAction(platform::Control*) {
    view()->endEditing(true);
    // Cleared before CheckData, so the flag is already down while the check runs.
    bNeedOnceSMSCode = false;
    CheckData();
}

void SMSCheckResetPWViewController::ProcessSucXML(const QuorinReply& reply) {
    // Replies to other requests belong to the base, which gets them untouched.
    if (request() != kRequestSMS) {
        ResetStepViewController::ProcessSucXML(reply);
        return;
    }
    PopLoadingDialog::dismiss();
    if (aResetPWType == kByCard) {
        // The digits have to be stored before showMobileNO, which builds the card prompt from
        // them.
        mobileNo = reply.body("SMS_MBL_NO_LAST");
        showMobileNO();
    } else {
        startCountDown(0);
    }
}

namespace {
const platform::RegisterViewController<SMSCheckResetPWViewController> registeredSMSCheckResetPWViewController(
    SMSCheckResetPWViewController::kClassName);
}

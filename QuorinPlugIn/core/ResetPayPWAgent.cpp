/*
 * Asks the server which means of resetting the pay password an account has, then opens the
 * matching screen over the calling one. The entry methods remember the caller and send the check;
 * ProcessSucXML stores the reply in the session and picks the route, while
 * generalExceptionHandling deals with an unregistered number. Flags set before the request shape
 * the later steps, so they must still hold when the reply arrives. Screens are placed by
 * pushOrPresent, except the type list, which is always presented.
 */
#include "QuorinPlugIn/core/ResetPayPWAgent.h"

#include "QuorinPlugIn/Account/DVServicePhoneResetViewController.h"
#include "QuorinPlugIn/Account/DirectResetPayPWViewController.h"
#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"

// The caller and the loading flag are stored before the request goes out, because the reply
// handling reads both.
void ResetPayPWAgent::ShowVCIsLoading(const std::shared_ptr<platform::ViewController>& vc, bool loading) {
    vcBase_ = vc;
    if (std::dynamic_pointer_cast<AddBankCardViewController>(vc)) isFromAddBank_ = true;
    else isFromDialog_ = false;
    isLoading_ = loading;
    Session::Instance()->vcResetPWParent = vc;
    RequestResetPWCheck();
}

void ResetPayPWAgent::showVC(const std::shared_ptr<platform::ViewController>& vc) {
    RequestResetPWCheck();
    vcBase_ = vc;
}

void ResetPayPWAgent::RequestResetPWCheck() { VeltoHttpRequest::sharedClient()->requestResetPWCheck(asDelegate()); }

// Only the not-registered code is taken here, with an offer to register; everything else,
// unreadable text included, goes to the base class. False is returned once the alert is up.
bool ResetPayPWAgent::generalExceptionHandling(const std::string& text) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (!text.empty() && reply && reply->rspcd() == kNotRegistered) {
        notRegAlertView_ = std::make_shared<platform::AlertView>("", "您输入的手机号还未注册哦", self(), "取消",
                                                                 std::vector<std::string>{"去注册"});
        notRegAlertView_->show();
        return false;
    }
    return RuvexBaseViewController::generalExceptionHandling(text);
}

void ResetPayPWAgent::ProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    const std::string set = reply.body("SETFLG");
    s->strBankNameReset = reply.body("BNKNM");
    s->strBankCardNoLast4Reset = reply.body("CRDNO");
    s->strSecQuestion1 = reply.body("QUES1");
    s->strSecMobileNo = reply.body("SECMBL");
    // body() gives "" both for a missing element and for an empty one, so these flags keep the
    // difference. They query the reply again instead of testing the strings.
    s->isBankNameResetAbsent = !reply.text("//ROOT/BODY/BNKNM");
    s->isSecQuestion1Absent = !reply.text("//ROOT/BODY/QUES1");
    s->isSecMobileNoAbsent = !reply.text("//ROOT/BODY/SECMBL");
    if (set == "Y") {
        EnterResetPaymentPW();
        return;
    }
    // "N" normally opens the type list. With strPayPWStatus "2" during loading it falls through to
    // the message below, as does any SETFLG other than "Y" or "N".
    if (!(s->strPayPWStatus == "2" && isLoading_) && set == "N") {
        EnterResetPayPWTypeList();
        return;
    }
    // A caller that is the add-card screen gets no message.
    if (!isFromAddBank_)
        showMessageBoxOver(vcBase(), "您未设置任何密保信息，无法进行密码重置，详询" +
                                        platform::Settings::shared().string("quorin.service_hotline"),
                           nullptr);
}

void ResetPayPWAgent::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    // Alerts are told apart by object identity, and those not raised here belong to the base
    // class. Index 1 is the register button; cancelling does nothing more.
    if (notRegAlertView_.get() == &alert) {
        if (index == 1) gotoRegister();
        return;
    }
    RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
}

// Without a base screen nothing is shown. With a navigation controller its bar is made visible
// before the push; otherwise the screen gets a controller of its own and is presented without
// animation.
void ResetPayPWAgent::pushOrPresent(const std::shared_ptr<platform::ViewController>& screen) {
    auto base = vcBase();
    if (!base) return;
    if (auto nav = base->navigationController()) {
        nav->setNavigationBarHidden(false);
        nav->pushViewControllerAnimated(screen, true);
    } else {
        base->presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(screen), false);
    }
}

// Gives a reset screen the context it needs and must run before the screen is shown. The screen
// has to be owned by a shared_ptr already, as in both callers, because shared_from_this is used
// below.
void ResetPayPWAgent::handOver(BaseResetPayPWViewController& screen) {
    screen.setIsFromInit(isFromInit_);
    screen.setIsFromLoginDialog(isFromLoginDialog_);
    screen.setIsFromUnwrapPWDialog(isFromUnwrapPWDialog_);
    screen.setVcBase(vcBase());
    auto s = Session::Instance();
    // Outside a payment the field is set to null, so a screen from an earlier reset does not
    // linger in the session.
    s->vcResetPWNext = s->isResetPWFromPay ? std::static_pointer_cast<platform::ViewController>(screen.shared_from_this())
                                           : nullptr;
}

// Registration is not a reset screen, so handOver does not apply: it gets the phone number, the
// login-dialog flag and the base screen directly.
void ResetPayPWAgent::gotoRegister() {
    auto screen = RuvexRegisterViewController::initWithNibNameBundle();
    screen->setMobileToReg(Session::Instance()->strMobileNo);
    screen->setIsFromLoginDialog(isFromLoginDialog_);
    screen->setVcBase(vcBase());
    pushOrPresent(screen);
}

// Presented in its own navigation controller even when the base screen already has one, and marked
// as coming from a dialog.
void ResetPayPWAgent::EnterResetPayPWTypeList() {
    auto screen = std::make_shared<ResetPayPWTypeListViewController>();
    handOver(*screen);
    screen->setIsFromDialog(true);
    if (auto base = vcBase()) base->presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(screen), true);
}

void ResetPayPWAgent::EnterResetPaymentPW() {
    auto screen = std::make_shared<DirectResetPayPWViewController>();
    handOver(*screen);
    pushOrPresent(screen);
}

// Opened without handOver, so this screen receives none of the origin flags and vcResetPWNext
// stays as it was.
void ResetPayPWAgent::enterDVServiceServiceReset() { pushOrPresent(std::make_shared<DVServicePhoneResetViewController>()); }

#include "QuorinPlugIn/Account/RegisterSMSCheckViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/core/LoadingProcess.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Utf16.h"

std::shared_ptr<RegisterSMSCheckViewController> RegisterSMSCheckViewController::initWithNibNameBundle(
    const std::string& nibName, const std::string& bundle) {
    auto board = platform::Storyboard::storyboardWithNameBundle(RuvexRegisterViewController::kStoryboard,
                                                                platform::Bundle::named(bundle));
    return std::dynamic_pointer_cast<RegisterSMSCheckViewController>(
        board->instantiateViewControllerWithIdentifier(nibName));
}

RegisterSMSCheckViewController::~RegisterSMSCheckViewController() = default;

void RegisterSMSCheckViewController::declareConnections(platform::InterfaceConnections& c) {
    BaseSMSViewController::declareConnections(c);
    c.outlet("titleUILabel", titleUILabel_);
    c.outlet("btnRequireSMS", btnRequireSMS_);
    c.outlet("smsCodeTextField", smsCodeTextField_);
    c.outlet("btNext", btNext_);
    c.action<&RegisterSMSCheckViewController::requestSMSCodeAction>(this);
    c.action<&RegisterSMSCheckViewController::registerButtonClick>(this);
    c.action<&RegisterSMSCheckViewController::noSMSCodeReceived>(this);
    c.action<&RegisterSMSCheckViewController::TapAction>(this);
}

void RegisterSMSCheckViewController::viewDidLoad() {
    BaseSMSViewController::viewDidLoad();
    CreatePayNavWithTitle("安全认证");
    if (auto code = smsCodeTextField())
        code->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
            std::static_pointer_cast<RegisterSMSCheckViewController>(self())));
    if (auto label = titleUILabel()) label->setText("请输入" + mobile_ + "收到的短信验证码");
    if (auto next = btNext()) next->layer()->setCornerRadius(3);
    enableNext(false);
    if (auto resend = btnRequireSMS()) {
        resend->setBackgroundColor(platform::Color::white());
        resend->setTitleColorForState(platform::Color::rgb(174, 175, 175));
    }
}

void RegisterSMSCheckViewController::requestSMSCodeAction(platform::Control*) {
    Session::Instance()->strMobileNo = mobile_;
    VeltoHttpRequest::sharedClient()->requestSMSByTypeWithDelegate(3, asDelegate());
    setRequest(kRequestSMS);
}

void RegisterSMSCheckViewController::countDownAction() { tickCountDown(btnRequireSMS()); }

void RegisterSMSCheckViewController::enableNext(bool enabled) {
    auto next = btNext();
    if (!next) return;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

bool RegisterSMSCheckViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                             platform::Range range,
                                                                                             const std::string&) {
    if (&field != smsCodeTextField().get()) return true;
    const std::size_t before = platform::utf16::length(field.text());
    enableNext(range.length == 0 ? before > 4 : before > 6);
    return true;
}

void RegisterSMSCheckViewController::registerButtonClick(platform::Control&) {
    auto code = smsCodeTextField();
    if (!code || code->text().empty()) {
        ShowMessageBox("请输入验证码");
        return;
    }
    RequestRegister();
}

void RegisterSMSCheckViewController::RequestRegister() {
    auto code = smsCodeTextField();
    Session::Instance()->smsCode = code ? code->text() : std::string();
    VeltoHttpRequest::sharedClient()->requestRegisterPayPasswordLoginPasswordWithDelegate(mobile_, payPW_, loginPW_,
                                                                                          asDelegate());
    setRequest(kRequestRegister);
}

void RegisterSMSCheckViewController::ProcessSucXML(const QuorinReply& reply) {
    BaseSMSViewController::ProcessSucXML(reply);
    Session::Instance()->smsCode.clear();
    if (request() != kRequestRegister) return;
    // The account exists now: the chosen passwords are not kept any longer.
    loginPW_.clear();
    payPW_.clear();
    const std::string sessionId = reply.body("SESSIONID");
    std::weak_ptr<RegisterSMSCheckViewController> weak =
        std::static_pointer_cast<RegisterSMSCheckViewController>(self());
    ShowMessageBoxCompletion("注册成功", [weak, sessionId] {
        auto screen = weak.lock();
        if (!screen) return;
        if (!sessionId.empty()) Session::Instance()->strSessionID = sessionId;
        screen->process_ = std::make_shared<LoadingProcess>();
        screen->process_->load(screen);
    });
}

void RegisterSMSCheckViewController::noSMSCodeReceived(platform::Control&) { showNoCodeHelp(); }

void RegisterSMSCheckViewController::TapAction() { view()->endEditing(true); }

namespace {
const platform::RegisterViewController<RegisterSMSCheckViewController> registeredRegisterSMSCheckViewController(
    RegisterSMSCheckViewController::kClassName);
}

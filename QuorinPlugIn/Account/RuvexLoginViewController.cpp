#include "QuorinPlugIn/Account/RuvexLoginViewController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf16.h"

RuvexLoginViewController::~RuvexLoginViewController() = default;

std::shared_ptr<RuvexLoginViewController> RuvexLoginViewController::me() {
    return std::static_pointer_cast<RuvexLoginViewController>(self());
}

void RuvexLoginViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("mobileUITextField", mobileUITextField_);
    c.outlet("payPwUITextField", payPwUITextField_);
    c.outlet("loginUIButton", loginUIButton_);
    c.action<kRuvexLoginRequestByControl>(this);
    c.action<&RuvexLoginViewController::TapAction>(this);
    c.action<&RuvexLoginViewController::RegisterAccountAction>(this);
    c.action<&RuvexLoginViewController::gotoReset>(this);
}

void RuvexLoginViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreateCommonNav("PayNavView");
    if (auto bar = viewBaseNav()) {
        if (auto title = bar->lblTitle()) title->setText("Zendal登录");
        if (auto right = bar->btnRight()) {
            right->setHidden(false);
            right->setTitleForState("");
            right->setBackgroundImageForState(ImageTools::bundleImage("navbtn_bg_i"));
        }
    }
    if (bIsFirstPage_) ReplaceLeftTarget(&RuvexLoginViewController::CustomBackAction);
    std::weak_ptr<platform::TextFieldDelegate> delegate = std::static_pointer_cast<platform::TextFieldDelegate>(me());
    if (auto mobile = mobileUITextField()) {
        mobile->setDelegate(delegate);
        mobile->setText(Session::Instance()->strNetMobileNo);
    }
    if (auto pw = payPwUITextField()) pw->setDelegate(delegate);
    if (auto login = loginUIButton()) login->layer()->setCornerRadius(3);
    paintLogin();
}

void RuvexLoginViewController::RightAction(platform::Control&) {
    auto help = std::make_shared<RuvexWebAgreementViewController>();
    help->setIsLoginHelp(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(help, true);
}

void RuvexLoginViewController::CustomBackAction() { BackToMainVC(std::nullopt); }

void RuvexLoginViewController::TapAction() { view()->endEditing(true); }

std::size_t RuvexLoginViewController::lengthAfterEdit(std::size_t current, platform::Range range,
                                                      const std::string& text) {
    if (range.length > 0) return current >= range.length ? current - range.length : 0;
    return current + platform::utf16::length(text);
}

bool RuvexLoginViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                       platform::Range range,
                                                                                       const std::string& text) {
    auto mobile = mobileUITextField();
    auto pw = payPwUITextField();
    const std::size_t after = lengthAfterEdit(platform::utf16::length(field.text()), range, text);
    const std::size_t mobileNow = mobile ? platform::utf16::length(mobile->text()) : 0;
    const std::size_t pwNow = pw ? platform::utf16::length(pw->text()) : 0;
    if (&field == mobile.get()) {
        isMobileFilled_ = after == kMobileLength;
        if (isMobileFilled_ && pwNow >= kPayPwLength) isPayPwFilled_ = true;
    } else if (&field == pw.get()) {
        isPayPwFilled_ = after >= kPayPwLength;
        if (isPayPwFilled_ && mobileNow == kMobileLength) isMobileFilled_ = true;
    }
    paintLogin();
    return true;
}

void RuvexLoginViewController::paintLogin() {
    auto login = loginUIButton();
    if (!login) return;
    const bool on = isMobileFilled_ && isPayPwFilled_;
    login->setEnabled(on);
    login->setBackgroundColor(on ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

void RuvexLoginViewController::requestLogin(platform::Control&) {
    auto mobile = mobileUITextField();
    auto pw = payPwUITextField();
    if (!mobile || !pw) return;
    if (platform::utf16::length(pw->text()) > kPayPwLength) {
        auto alert = std::make_shared<platform::AlertView>("温馨提示", "请输入6位支付密码！",
                                                           std::weak_ptr<platform::AlertViewDelegate>(), "知道了");
        alert->show();
        return;
    }
    mobile->resignFirstResponder();
    pw->resignFirstResponder();
    Session::Instance()->strWillLoginMobileNo = mobile->text();
    VeltoHttpRequest::sharedClient()->requestIsHasRegisterWithDelegate(asDelegate());
    setRequest(kCheckRegistered);
}

bool RuvexLoginViewController::generalExceptionHandling(const std::string& text) {
    if (text.empty()) return RuvexBaseViewController::generalExceptionHandling(text);
    auto reply = QuorinReply::parse(platform::toBytes(text));
    const std::string code = reply ? reply->rspcd() : std::string();
    if (code == "CLI90001") {
        showNotRegistered();
        return false;
    }
    std::weak_ptr<platform::AlertViewDelegate> delegate = std::static_pointer_cast<platform::AlertViewDelegate>(me());
    if (ReplyIntake::showPasswordRefusal(text, delegate, passwordAlerts_)) return false;
    return RuvexBaseViewController::generalExceptionHandling(text);
}

void RuvexLoginViewController::ProcessSucXML(const QuorinReply& reply) {
    auto session = Session::Instance();
    if (request() == kCheckRegistered) {
        if (reply.body("REG_FLG") == "Y") {
            auto pw = payPwUITextField();
            VeltoHttpRequest::sharedClient()->checkPayPWMobileNoDelegate(pw ? pw->text() : std::string(),
                                                                          session->strWillLoginMobileNo, asDelegate());
            setRequest(kCheckPassword);
        } else {
            showNotRegistered();
        }
    } else if (request() == kCheckPassword) {
        session->isVerifiedPassWord = true;
        if (auto pw = payPwUITextField()) session->strPayPW = pw->text();
        requestPayment();
    }
}

void RuvexLoginViewController::showNotRegistered() {
    std::weak_ptr<platform::AlertViewDelegate> delegate = std::static_pointer_cast<platform::AlertViewDelegate>(me());
    notRegAlertView_ = std::make_shared<platform::AlertView>("", "您输入的手机号还未注册哦", delegate, "取消",
                                                             std::vector<std::string>{"去注册"});
    notRegAlertView_->show();
}

void RuvexLoginViewController::requestPayment() {
    auto keep = me();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    platform::NotificationCenter::defaultCenter().post(kLoginSuccess);
}

void RuvexLoginViewController::clearPayPw() {
    if (auto pw = payPwUITextField()) pw->setText("");
}

void RuvexLoginViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert == notRegAlertView_.get()) {
        if (index == 1) RegisterAccountAction(nullptr);
    } else if (&alert == passwordAlerts_.wrong.get() || &alert == passwordAlerts_.locked.get()) {
        clearPayPw();
        if (index == 1) gotoReset(nullptr);
    } else if (&alert == passwordAlerts_.reset.get()) {
        clearPayPw();
        gotoReset(nullptr);
    } else {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    }
}

void RuvexLoginViewController::RegisterAccountAction(platform::Control*) {
    auto reg = RuvexRegisterViewController::initWithNibNameBundle();
    reg->setPassDelegate(std::weak_ptr<PassValueDelegate>(std::static_pointer_cast<PassValueDelegate>(me())));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(reg, true);
}

bool RuvexLoginViewController::passValue(const PassEntity& entity) {
    if (entity.string1.empty()) return false;
    if (auto mobile = mobileUITextField()) mobile->setText(entity.string1);
    return true;
}

void RuvexLoginViewController::gotoReset(platform::Control*) {
    auto mobile = mobileUITextField();
    auto pw = payPwUITextField();
    if (mobile) mobile->resignFirstResponder();
    if (pw) pw->resignFirstResponder();
    const std::string number = mobile ? mobile->text() : std::string();
    if (!number.empty() && platform::utf16::length(number) == kMobileLength) {
        Session::Instance()->strMobileNo = number;
        ResetPayPW();
    } else {
        ShowMessageBox("请填写正确的手机号码！");
    }
}

namespace {
const platform::RegisterViewController<RuvexLoginViewController> registeredRuvexLoginViewController(
    RuvexLoginViewController::kClassName);
}

#include "QuorinPlugIn/Account/RuvexDialogLoginView.h"

#include <cstdio>

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Utf16.h"

namespace {
const platform::Color kText = platform::Color::rgb(51, 51, 51);
}

std::shared_ptr<RuvexDialogLoginView> RuvexDialogLoginView::create() {
    auto dialog = initWithNibName<RuvexDialogLoginView>(kClassName);
    dialog->setUp();
    return dialog;
}

void RuvexDialogLoginView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfPhone", tfPhone_);
    c.outlet("tfPassword", tfPassword_);
    c.outlet("btnLogin", btnLogin_);
    c.outlet("lblTextAccount", lblTextAccount_);
    c.outlet("lblTextPw", lblTextPw_);
    c.outlet("lblOrderAmount", lblOrderAmount_);
    c.outlet("naviContainerView", naviContainerView_);
    c.outlet("centerYConstraint", centerYConstraint_);
    c.action<&RuvexDialogLoginView::actionLogin>(this);
    c.action<&RuvexDialogLoginView::actionForgetPayPW>(this);
    c.action<&RuvexDialogLoginView::actionRegister>(this);
    c.action<&RuvexDialogLoginView::actionBackKeyboard>(this);
}

void RuvexDialogLoginView::setUp() {
    std::weak_ptr<platform::TextFieldDelegate> me = std::dynamic_pointer_cast<RuvexDialogLoginView>(sharedView());
    if (auto phone = tfPhone()) {
        phone->setDelegate(me);
        phone->setTextColor(kText);
        phone->setKeyboardType(platform::KeyboardType::PhonePad);
    }
    if (auto pw = tfPassword()) {
        pw->setDelegate(me);
        pw->setTextColor(kText);
        pw->setKeyboardType(platform::KeyboardType::NumberPad);
        pw->setSecureTextEntry(true);
    }
    for (const auto& label : {lblTextAccount_.lock(), lblTextPw_.lock()})
        if (label) label->setTextColor(kText);
    initNavigationItemWithTitleInContainer("Zendal登录", naviContainerView());
    ReplaceLeftTarget(&RuvexDialogLoginView::backPressed);
    paintLogin();
}

void RuvexDialogLoginView::didMoveToSuperview() {
    BaseDialogView::didMoveToSuperview();
    if (!superview()) return;
    if (auto amount = lblOrderAmount()) {
        char text[32];
        std::snprintf(text, sizeof text, "%0.2f元", double(Session::Instance()->nOrderAmount) / 100.0);
        amount->setText(text);
    }
}

void RuvexDialogLoginView::moveTo(double centerY) {
    auto constraint = centerYConstraint();
    if (!constraint) return;
    std::weak_ptr<platform::View> weak = sharedView();
    platform::View::animateWithDurationAnimations(0.3, [constraint, weak, centerY] {
        constraint->setConstant(centerY);
        if (auto view = weak.lock()) view->layoutIfNeeded();
    });
}

bool RuvexDialogLoginView::textFieldShouldBeginEditing(platform::TextField&) {
    // The panel rises 100 points over the keyboard.
    moveTo(-100);
    return true;
}

void RuvexDialogLoginView::actionBackKeyboard(platform::Control&) {
    if (auto phone = tfPhone()) phone->resignFirstResponder();
    if (auto pw = tfPassword()) pw->resignFirstResponder();
    moveTo(0);
}

bool RuvexDialogLoginView::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                   platform::Range range,
                                                                                   const std::string& text) {
    auto phone = tfPhone();
    auto pw = tfPassword();
    const std::size_t after =
        RuvexLoginViewController::lengthAfterEdit(platform::utf16::length(field.text()), range, text);
    const std::size_t phoneNow = phone ? platform::utf16::length(phone->text()) : 0;
    const std::size_t pwNow = pw ? platform::utf16::length(pw->text()) : 0;
    if (&field == phone.get()) {
        isMobileFilled_ = after == RuvexLoginViewController::kMobileLength;
        if (isMobileFilled_ && pwNow >= RuvexLoginViewController::kPayPwLength) isPayPwFilled_ = true;
    } else if (&field == pw.get()) {
        isPayPwFilled_ = after >= RuvexLoginViewController::kPayPwLength;
        if (isPayPwFilled_ && phoneNow == RuvexLoginViewController::kMobileLength) isMobileFilled_ = true;
    }
    paintLogin();
    return true;
}

void RuvexDialogLoginView::textFieldDidEndEditing(platform::TextField&) {
    if (auto phone = tfPhone()) strPhone_ = phone->text();
    if (auto pw = tfPassword()) strPassword_ = pw->text();
}

void RuvexDialogLoginView::paintLogin() {
    auto login = btnLogin();
    if (!login) return;
    const bool on = isMobileFilled_ && isPayPwFilled_;
    login->setEnabled(on);
    login->setBackgroundColor(on ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

bool RuvexDialogLoginView::isWrongMobileNo() {
    auto phone = tfPhone();
    const std::string number = phone ? phone->text() : std::string();
    if (number.rfind('1', 0) == 0 && platform::utf16::length(number) == RuvexLoginViewController::kMobileLength)
        return false;
    auto alert = std::make_shared<platform::AlertView>("温馨提示", "您输入的手机号不正确",
                                                       std::weak_ptr<platform::AlertViewDelegate>(), "知道了");
    alert->show();
    return true;
}

void RuvexDialogLoginView::actionLogin(platform::Control&) {
    if (isWrongMobileNo()) return;
    auto phone = tfPhone();
    auto pw = tfPassword();
    // The password is checked under the number typed here, not an earlier one.
    Session::Instance()->strWillLoginMobileNo = phone ? phone->text() : std::string();
    VeltoHttpRequest::sharedClient()->checkPayPWDelegate(pw ? pw->text() : std::string(), asDelegate());
    setRequest(kCheckPassword);
}

void RuvexDialogLoginView::ProcessSucXML(const QuorinReply&) {
    if (request() != kCheckPassword) return;
    auto keep = sharedView();
    if (webDelegate_)
        if (auto phone = tfPhone()) webDelegate_->callBackLoginSuccess(phone->text());
    removeFromSuperview();
}

void RuvexDialogLoginView::actionForgetPayPW(platform::Control&) {
    if (strPhone_.empty()) {
        auto alert = std::make_shared<platform::AlertView>("", "请输入手机号",
                                                           std::weak_ptr<platform::AlertViewDelegate>(), "知道了");
        alert->show();
        return;
    }
    if (isWrongMobileNo()) return;
    auto s = Session::Instance();
    if (auto phone = tfPhone()) s->strMobileNo = phone->text();
    auto keep = sharedView();
    if (auto screen = vc()) {
        // The direct reset's back puts the dialog over its screen again.
        s->ruvexDialogLoginController = std::static_pointer_cast<BaseDialogView>(keep);
        auto agent = std::make_shared<ResetPayPWAgent>();
        agent->setIsFromLoginDialog(true);
        s->aResetPayPWAgent = agent;
        agent->ShowVCIsLoading(screen, false);
    }
    removeFromSuperview();
}

void RuvexDialogLoginView::actionRegister(platform::Control&) {
    auto screen = RuvexRegisterViewController::initWithNibNameBundle();
    screen->setMobileToReg(strPhone_);
    screen->setIsFromLoginDialog(true);
    screen->setVcBase(vc());
    pushViewControllerAnimated(screen, true);
}

void RuvexDialogLoginView::backPressed() { removeFromSuperview(); }

namespace {
const platform::RegisterView<RuvexDialogLoginView> registeredRuvexDialogLoginView(RuvexDialogLoginView::kClassName);
}

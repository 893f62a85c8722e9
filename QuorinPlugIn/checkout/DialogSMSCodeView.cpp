#include "QuorinPlugIn/checkout/DialogSMSCodeView.h"

#include <chrono>

#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/DialogPayNavView.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/MessageBoxTools.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/SMSCountDown.h"
#include "QuorinPlugIn/base/SixCharacterEntry.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/DialogDelegate.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Utf16.h"

using namespace std::chrono_literals;

DialogSMSCodeView::~DialogSMSCodeView() {
    if (timerCountDown_) timerCountDown_->invalidate();
}

std::shared_ptr<DialogSMSCodeView> DialogSMSCodeView::me() {
    return std::static_pointer_cast<DialogSMSCodeView>(sharedView());
}

std::shared_ptr<DialogSMSCodeView> DialogSMSCodeView::initWithFrame(const platform::Rect& frame) {
    auto dialog = initWithNibName<DialogSMSCodeView>(kClassName);
    dialog->setFrame(frame);
    dialog->initNavigationItemWithTitleInContainer(kTitle, dialog->naviContainerView_.lock());
    if (auto bar = dialog->navView())
        if (auto back = bar->returnUIButton())
            back->setBackgroundImageForState(ImageTools::bundleImage("dialog_back"),
                                             platform::ControlStateNormal);
    dialog->enablePay(false);
    if (auto code = dialog->smsUIButton()) {
        code->setTitleColorForState(platform::Color::rgb(174, 175, 175));
        code->setBackgroundColor(platform::Color::white());
    }
    if (auto field = dialog->smsCodeTextField()) field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(dialog));
    dialog->startCountDown();
    return dialog;
}

void DialogSMSCodeView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("centerYConstraint", centerYConstraint_);
    c.outlet("naviContainerView", naviContainerView_);
    c.outlet("payUIButton", payUIButton_);
    c.outlet("smsCodeTextField", smsCodeTextField_);
    c.outlet("smsUIButton", smsUIButton_);
    c.action<&DialogSMSCodeView::requestSMSCodeAction>(this);
    c.action<&DialogSMSCodeView::PayAction>(this);
    c.action<&DialogSMSCodeView::TapAction>(this);
    c.action<&DialogSMSCodeView::noVerifyCodeReceived>(this);
}

void DialogSMSCodeView::startCountDown() {
    nCountDown_ = 90;
    if (timerCountDown_) timerCountDown_->invalidate();
    std::weak_ptr<DialogSMSCodeView> weak = me();
    timerCountDown_ = platform::Timer::scheduled(1s, true, [weak](platform::Timer& timer) {
        if (auto dialog = weak.lock()) dialog->countDownAction();
        else timer.invalidate();
    });
}

void DialogSMSCodeView::countDownAction() {
    --nCountDown_;
    if (nCountDown_ <= 0 && timerCountDown_) timerCountDown_->invalidate();
    SMSCountDown::showTick(smsUIButton(), long(nCountDown_));
}

void DialogSMSCodeView::enablePay(bool enabled) {
    auto pay = payUIButton();
    if (!pay) return;
    pay->setEnabled(enabled);
    pay->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

bool DialogSMSCodeView::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                platform::Range range, const std::string& text) {
    if (text.empty()) {
        enablePay(platform::utf16::length(field.text()) > 6);
        return true;
    }
    const auto edit = SixCharacterEntry::insertion(field, range, text);
    enablePay(edit.full);
    return edit.taken;
}

void DialogSMSCodeView::moveThePanel(double constant) {
    std::weak_ptr<platform::LayoutConstraint> weak = centerYConstraint_;
    auto self = sharedView();
    animateWithDurationAnimations(0.3, [weak, self, constant] {
        if (auto c = weak.lock()) c->setConstant(constant);
        self->layoutIfNeeded();
    });
}

void DialogSMSCodeView::textFieldDidBeginEditing(platform::TextField&) { moveThePanel(100); }

void DialogSMSCodeView::textFieldDidEndEditing(platform::TextField&) { moveThePanel(0); }

void DialogSMSCodeView::requestSMSCodeAction() {
    auto s = Session::Instance();
    if (s->bAccountPay && aBankInfoData())
        VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(*aBankInfoData(), asDelegate());
    setRequest(kSMS);
}

void DialogSMSCodeView::PayAction() {
    endEditing(true);
    auto field = smsCodeTextField();
    Session::Instance()->smsCode = field ? field->text() : std::string();
    auto flags = std::make_shared<WCYMRequestParameter>();
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(aBankInfoData(), flags,
                                                                                                asDelegate());
    setRequest(kPay);
}

void DialogSMSCodeView::TapAction() { endEditing(true); }

void DialogSMSCodeView::noVerifyCodeReceived() {
    endEditing(true);
    AlertViewTools::showSystemAlertView(
        "收不到验证码",
        "验证码发送至你的银行预留手机号\n1、请确认当前填写的手机号是否为银行预留的手机号码;\n2、请检查短信是否被安全软件拦截；\n"
        "3、若银行预留手机号码已停用，请联系银行客服咨询。");
}

void DialogSMSCodeView::ProcessSucXML(const QuorinReply& reply) {
    if (request() == kSMS) {
        Session::Instance()->strSMSJRNNO = reply.body("SMSJRNNO");
        startCountDown();
        return;
    }
    if (request() != kPay) return;
    PopLoadingDialog::dismiss();
    MessageBoxTools::dismissLoadingBox();
    auto self = me();
    if (reply.body("NCUFLG") == "Y") {
        YLBusinessViewController::handOffFromDialog(reply, self, RuvexPayResult::dictionDataWithXml(reply));
        return;
    }
    if (riskAlerts_.showFor(reply, std::static_pointer_cast<platform::AlertViewDelegate>(self))) return;
    if (auto opener = dismissDelegate_.lock()) opener->remove();
    BackToMainVC(RuvexPayResult::dictionDataWithXml(reply));
}

void DialogSMSCodeView::ProcessFailXML(const QuorinReply& reply) {
    PopLoadingDialog::dismiss();
    MessageBoxTools::dismissLoadingBox();
    is90sError_ = reply.body("ERRORINFO").rfind("90秒内", 0) == 0;
    if (request() == kSMS && is90sError_) startCountDown();
}

void DialogSMSCodeView::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    switch (riskAlerts_.choiceFor(alert, index)) {
        case PayRiskAlerts::Choice::Upload:
            exitQuorin();
            break;
        case PayRiskAlerts::Choice::Leave:
        case PayRiskAlerts::Choice::CancelUpload:
            BackToMainVC(std::nullopt);
            break;
        case PayRiskAlerts::Choice::NotOurs:
            BaseDialogView::alertViewClickedButtonAtIndex(alert, index);
            break;
    }
}

void DialogSMSCodeView::exitQuorin() { naviReturnToCaller(nullptr); }

void DialogSMSCodeView::backPressed() {
    auto keep = sharedView();
    auto opener = dismissDelegate_.lock();
    auto pay = std::dynamic_pointer_cast<platform::View>(opener);
    if (pay && superview()) superview()->addSubview(pay);
    removeFromSuperview();
    if (opener) opener->dismiss();
}

namespace {
const platform::RegisterView<DialogSMSCodeView> registeredDialogSMSCodeView(DialogSMSCodeView::kClassName);
}

#include "QuorinPlugIn/checkout/RuvexPaySMSViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/base/SMSCountDown.h"
#include "QuorinPlugIn/base/SixCharacterEntry.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/core/MaskedMobileNo.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16.h"

using namespace std::chrono_literals;

RuvexPaySMSViewController::~RuvexPaySMSViewController() {
    if (timerCountDown_) timerCountDown_->invalidate();
}

std::shared_ptr<RuvexPaySMSViewController> RuvexPaySMSViewController::me() {
    return std::static_pointer_cast<RuvexPaySMSViewController>(self());
}

void RuvexPaySMSViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewContainer", viewContainer_);
    c.outlet("viewConstraintHeight", viewConstraintHeight_);
    c.outlet("lblPrompt", lblPrompt_);
    c.outlet("btnGetSmsCode", btnGetSmsCode_);
    c.outlet("tfSmsCode", tfSmsCode_);
    c.outlet("btnOK", btnOK_);
    c.action<&RuvexPaySMSViewController::actionBtnNavBack>(this);
    c.action<&RuvexPaySMSViewController::actionBtnGetSmsCode>(this);
    c.action<&RuvexPaySMSViewController::actionBtnAlertNoSmsCode>(this);
    c.action<&RuvexPaySMSViewController::actionBtnOK>(this);
}

void RuvexPaySMSViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clear());
    if (auto ok = btnOK()) {
        ok->layer()->setCornerRadius(3);
        ok->setBackgroundColor(platform::Color::rgb(1, 133, 208));
    }
    auto self = me();
    auto field = tfSmsCode();
    if (field) {
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
    }
    if (auto prompt = lblPrompt()) {
        const std::string text = "请填写" + MaskedMobileNo(Session::Instance()->strBankMobileNoForShow) + "收到的短信验证码";
        platform::TextAttributes grey;
        grey.foregroundColor = platform::Color::rgb(136, 136, 136);
        platform::AttributedString styled(text, grey);
        platform::TextAttributes number;
        number.foregroundColor = platform::Color::rgb(90, 97, 100);
        const std::size_t length = styled.length();
        if (length > 3) styled.addAttributes(number, {3, std::min<std::size_t>(11, length - 3)});
        prompt->setAttributedText(styled);
    }
    startCountDown();
    std::weak_ptr<RuvexPaySMSViewController> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextFieldTextDidChangeNotification,
        [weak](const platform::Notification&) {
            if (auto sheet = weak.lock()) sheet->textFieldTextDidChange();
        },
        this, field.get());
}

void RuvexPaySMSViewController::viewDidAppear(bool animated) {
    RuvexBaseViewController::viewDidAppear(animated);
    // The keyboard opens as soon as the sheet is on the screen.
    if (auto field = tfSmsCode()) field->becomeFirstResponder();
}

void RuvexPaySMSViewController::startCountDown() {
    nCountDown_ = kCountDownSeconds;
    if (timerCountDown_) timerCountDown_->invalidate();
    std::weak_ptr<RuvexPaySMSViewController> weak = me();
    timerCountDown_ = platform::Timer::scheduled(1s, true, [weak](platform::Timer& timer) {
        if (auto sheet = weak.lock()) sheet->countDownAction();
        else timer.invalidate();
    });
}

void RuvexPaySMSViewController::countDownAction() {
    --nCountDown_;
    if (nCountDown_ <= 0 && timerCountDown_) timerCountDown_->invalidate();
    SMSCountDown::showTick(btnGetSmsCode(), nCountDown_);
}

void RuvexPaySMSViewController::actionBtnGetSmsCode(platform::Control&) {
    auto s = Session::Instance();
    if (s->bAccountPay && s->aBankSelected)
        VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(*s->aBankSelected, asDelegate());
    setRequest(kRequestSMS);
}

void RuvexPaySMSViewController::actionBtnAlertNoSmsCode(platform::Control&) {
    if (auto field = tfSmsCode()) field->resignFirstResponder();
    AlertViewTools::showSystemAlertView(
        "收不到验证码",
        "验证码发送至你的银行预留手机号\n1、请确认当前填写的手机号是否为银行预留的手机号码;\n2、请检查短信是否被安全软件拦截；\n"
        "3、若银行预留手机号码已停用，请联系银行客服咨询。");
}

void RuvexPaySMSViewController::enableOK(bool enabled) {
    auto ok = btnOK();
    if (!ok) return;
    ok->setEnabled(enabled);
    ok->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

bool RuvexPaySMSViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                        platform::Range range,
                                                                                        const std::string& text) {
    if (text.empty()) {
        enableOK(false);
        return true;
    }
    const auto edit = SixCharacterEntry::insertion(field, range, text);
    enableOK(edit.full);
    return edit.taken;
}

void RuvexPaySMSViewController::textFieldTextDidChange() {
    auto field = tfSmsCode();
    if (field && platform::utf16::length(field->text()) == 6) field->resignFirstResponder();
}

void RuvexPaySMSViewController::actionBtnOK(platform::Control&) {
    auto field = tfSmsCode();
    Session::Instance()->smsCode = field ? field->text() : std::string();
    requestPay();
}

void RuvexPaySMSViewController::requestPay() {
    auto flags = std::make_shared<WCYMRequestParameter>();
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(
        Session::Instance()->aBankSelected, flags, asDelegate());
    setRequest(kPay);
}

void RuvexPaySMSViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() == kRequestSMS) {
        Session::Instance()->strSMSJRNNO = reply.body("SMSJRNNO");
        startCountDown();
    } else if (request() == kPay) {
        payReply(reply);
    }
}

void RuvexPaySMSViewController::payReply(const QuorinReply& reply) {
    PopLoadingDialog::dismiss();
    dismissLoadingBox();
    if (reply.body("NCUFLG") == "Y") {
        handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), RuvexPayResult::dictionDataWithXml(reply));
        return;
    }
    if (!riskAlerts_.showFor(reply, std::static_pointer_cast<platform::AlertViewDelegate>(me())))
        BackToMainVC(RuvexPayResult::dictionDataWithXml(reply));
}

void RuvexPaySMSViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (!riskAlerts_.answerOnPage(*this, alert, index)) RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
}

void RuvexPaySMSViewController::actionBtnNavBack(platform::Control&) {
    CheckoutSheet::slideOutToRight(viewContainer(), 0.25);
    platform::NotificationCenter::defaultCenter().post(RuvexPayPWViewController::kResetPayPwView);
    std::weak_ptr<RuvexPaySMSViewController> weak = me();
    platform::Dispatch::main().after(250ms, [weak] {
        if (auto sheet = weak.lock()) sheet->dismissView();
    });
}

void RuvexPaySMSViewController::dismissView() { CheckoutSheet::dismiss(*this); }

namespace {
const platform::RegisterViewController<RuvexPaySMSViewController> registeredRuvexPaySMSViewController(
    RuvexPaySMSViewController::kClassName);
}

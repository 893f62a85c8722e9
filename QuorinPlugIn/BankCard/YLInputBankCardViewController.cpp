#include "QuorinPlugIn/BankCard/YLInputBankCardViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/YLBankQuotasViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<YLInputBankCardViewController> YLInputBankCardViewController::me() {
    return std::static_pointer_cast<YLInputBankCardViewController>(self());
}

void YLInputBankCardViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("lblBankTip", lblBankTip_);
    c.outlet("lblCardNumber", lblCardNumber_);
    c.outlet("lblPhoneNumber", lblPhoneNumber_);
    c.outlet("tfCardNumber", tfCardNumber_);
    c.outlet("tfPhoneNumber", tfPhoneNumber_);
    c.outlet("btnNext", btnNext_);
    c.action<&YLInputBankCardViewController::nextStep>(this);
    c.action<&YLInputBankCardViewController::showBankQuotas>(this);
    c.action<&YLInputBankCardViewController::TapAction>(this);
}

void YLInputBankCardViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    if (auto tip = lblBankTip()) {
        tip->setText(isOtherBank_ ? std::string("请填写银行卡卡号") : "请填写" + strBankName_ + "卡号");
        tip->setTextColor(PayLook::kInk);
    }
    for (const auto& label : {lblCardNumber_.lock(), lblPhoneNumber_.lock()})
        if (label) label->setTextColor(PayLook::kInk);
    auto weak = me();
    for (const auto& field : {tfCardNumber(), tfPhoneNumber()}) {
        if (!field) continue;
        field->setTextColor(PayLook::kInk);
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(weak));
    }
    if (auto next = btnNext()) next->layer()->setCornerRadius(3);
    isBtnNexLighten();
    if (auto field = tfCardNumber())
        field->addTargetActionForControlEvents(std::weak_ptr<YLInputBankCardViewController>(weak),
                                               &YLInputBankCardViewController::bankCardNumberDidChanged,
                                               platform::ControlEventEditingChanged);
    if (auto field = tfPhoneNumber())
        field->addTargetActionForControlEvents(std::weak_ptr<YLInputBankCardViewController>(weak),
                                               &YLInputBankCardViewController::phoneNumberDidChanged,
                                               platform::ControlEventEditingChanged);
    isNeedQueryCardNumberSupportWCYM_ = true;
    ReplaceLeftTarget(&YLInputBankCardViewController::CustomBackAction);
}

void YLInputBankCardViewController::TapAction() { view()->endEditing(true); }

std::string YLInputBankCardViewController::cardDigits() const {
    auto field = tfCardNumber();
    std::string text = field ? field->text() : std::string();
    std::erase(text, ' ');
    return text;
}

std::string YLInputBankCardViewController::phoneText() const {
    auto field = tfPhoneNumber();
    return field ? field->text() : std::string();
}

// ---- the fields

bool YLInputBankCardViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                            platform::Range,
                                                                                            const std::string&) {
    previousTextFieldContent_ = field.text();
    previousSelection_ = field.selectedRange();
    return true;
}

void YLInputBankCardViewController::bankCardNumberDidChanged(platform::Control& sender) {
    auto& field = static_cast<platform::TextField&>(sender);
    if (!UITextFieldEx::DigitsFieldDidChange(field, UITextFieldEx::kMaxCardDigits, true, previousTextFieldContent_,
                                             previousSelection_))
        return;
    const std::size_t digits = cardDigits().size();
    isCardValid_ = digits >= 15 && digits <= 20;
    isBtnNexLighten();
}

void YLInputBankCardViewController::phoneNumberDidChanged(platform::Control& sender) {
    auto& field = static_cast<platform::TextField&>(sender);
    if (UITextFieldEx::DigitsFieldDidChange(field, 11, false, previousTextFieldContent_, previousSelection_))
        isPhoneValid_ = field.text().size() == 11;
    isBtnNexLighten();
}

void YLInputBankCardViewController::isBtnNexLighten() {
    auto next = btnNext();
    if (!next) return;
    const bool enabled = isCardValid_ && isPhoneValid_;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? PayLook::kBlue : PayLook::kGrey);
}

// ---- the card check

void YLInputBankCardViewController::textFieldDidEndEditing(platform::TextField& field) {
    view()->endEditing(true);
    if (&field == tfCardNumber().get() && !cardDigits().empty() && isNeedQueryCardNumberSupportWCYM_) queryCard();
    isNeedQueryCardNumberSupportWCYM_ = true;
}

void YLInputBankCardViewController::queryCard() {
    isQueryingCardNumberSupportWCYM_ = true;
    setRequest(kRequestCardCheck);
    // The card-network check of the card (the mobile number as it stands).
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardMobileNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), cardDigits(), phoneText(), "2", "0");
}

void YLInputBankCardViewController::cardCheckReply(const QuorinReply& reply) {
    const bool supported = QuorinText::flag(reply.body("NOMAGONLYSUP"));
    const std::string code = reply.body("BNKNO");
    const std::string name = reply.body("CAPCORGNM");
    strBankCardType_ = reply.body("CRDTYPE");
    isQueryingCardNumberSupportWCYM_ = false;
    if (!supported) {
        ShowMessageBox(kNotSupported);
        return;
    }
    if (!isOtherBank_ && code != strBankCode_) {
        ShowMessageBox(kOtherBank);
        return;
    }
    strBankCode_ = code;
    strBankName_ = name;
    if (isWillBecomeFocusNextButton_) {
        isWillBecomeFocusNextButton_ = false;
        requestBankReservedInfo();
    }
}

void YLInputBankCardViewController::nextStep(platform::Control&) {
    view()->endEditing(true);
    if (isQueryingCardNumberSupportWCYM_) {
        isWillBecomeFocusNextButton_ = true;
        return;
    }
    requestBankReservedInfo();
}

void YLInputBankCardViewController::requestBankReservedInfo() {
    setRequest(kRequestReservedInfo);
    VeltoHttpRequest::sharedClient()->requestBankReservedInfoWithCardNumberPhoneNumberDelegate(cardDigits(), phoneText(),
                                                                                              asDelegate());
}

void YLInputBankCardViewController::readReservedInfo(const QuorinReply& reply, YLBankReservedInfoObject& info) {
    info.strBankCode = reply.body("CAPCORG");
    info.strBankNumber = reply.body("CAPCRDNO");
    info.strBankPhone = reply.body("BNKMBLNO");
    info.strName = reply.body("USRNM");
    info.strIDNumber = reply.body("BNKIDNO");
    info.strSignFlag = reply.body("SINGFLG");
}

void YLInputBankCardViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() == kRequestCardCheck) {
        cardCheckReply(reply);
    } else if (request() == kRequestReservedInfo) {
        reservedInfo_ = std::make_shared<YLBankReservedInfoObject>();
        reservedInfo_->strBankName = strBankName_;
        reservedInfo_->strBankCardType = strBankCardType_;
        readReservedInfo(reply, *reservedInfo_);
        enterInputBankReservedInfo();
    }
}

void YLInputBankCardViewController::ProcessFailXML(const QuorinReply& reply) {
    isQueryingCardNumberSupportWCYM_ = false;
    RuvexBaseViewController::ProcessFailXML(reply);
}

void YLInputBankCardViewController::requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) {
    // Without an answer Next must work again.
    isQueryingCardNumberSupportWCYM_ = false;
    RuvexBaseViewController::requestFailed(request);
}

void YLInputBankCardViewController::enterInputBankReservedInfo() {
    auto form = std::make_shared<YLInputBankReservedInfoViewController>();
    form->setReservedInfo(reservedInfo_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
}

// ---- leaving

void YLInputBankCardViewController::showBankQuotas(platform::Control&) {
    isNeedQueryCardNumberSupportWCYM_ = false;
    view()->endEditing(true);
    enterBankQuotas();
}

void YLInputBankCardViewController::enterBankQuotas() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<YLBankQuotasViewController>(), true);
}

void YLInputBankCardViewController::CustomBackAction() {
    isNeedQueryCardNumberSupportWCYM_ = false;
    view()->endEditing(true);
    RemoveCommonNav();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

namespace {
const platform::RegisterViewController<YLInputBankCardViewController> registeredYLInputBankCardViewController(
    YLInputBankCardViewController::kClassName);
}

#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/BankCardText.h"
#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"
#include "QuorinPlugIn/BankCard/BankListViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankCardViewController.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextLayout.h"

namespace {

// "储蓄卡：[a,b]": the caption dark, the names grey.
std::string bankNamesLine(const std::string& caption, const std::vector<std::shared_ptr<QuorinBankInfoData>>& banks) {
    std::string line = caption + "[";
    for (std::size_t i = 0; i < banks.size(); ++i) line += (i ? "," : "") + banks[i]->strBankName;
    return line + "]";
}

}  // namespace

std::shared_ptr<BankMobileFillViewController> BankMobileFillViewController::initWithNibNameBundle(
    const std::string& nibName, const std::string& bundle) {
    return loadStoryboardScene<BankMobileFillViewController>(kStoryboard, nibName, bundle);
}

std::shared_ptr<BankMobileFillViewController> BankMobileFillViewController::me() {
    return std::static_pointer_cast<BankMobileFillViewController>(self());
}

void BankMobileFillViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("bankNoUITextField", bankNoUITextField_);
    c.outlet("mobileUITextField", mobileUITextField_);
    c.outlet("nextUIButton", nextUIButton_);
    c.outlet("btnBankList", btnBankList_);
    c.outlet("lblBankList", lblBankList_);
    c.outlet("viewBankCardNumber", viewBankCardNumber_);
    c.outlet("lblPrompt", lblPrompt_);
    c.outlet("viewBankName", viewBankName_);
    c.outlet("lblBankName", lblBankName_);
    c.action<&BankMobileFillViewController::nextAction>(this);
    c.action<&BankMobileFillViewController::otherBankPay>(this);
    c.action<&BankMobileFillViewController::TapAction>(this);
}

void BankMobileFillViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(isSelectedBankCard_ ? kTitleChosenCard : kTitleNewCard);
    auto number = bankNoUITextField();
    if (isSelectedBankCard_) {
        if (auto button = btnBankList()) button->setHidden(true);
        if (auto row = viewBankCardNumber()) row->setHidden(true);
        if (auto prompt = lblPrompt()) {
            const auto& card = selectedBankCard_ ? *selectedBankCard_ : QuorinBankInfoData{};
            prompt->setHidden(false);
            prompt->setText("请输入" + card.strBankName + card.strBankCardTypeName + "尾号" + card.strBankCardLast4 +
                            "的银行预留手机号");
            prompt->setTextColor(PayLook::kHint);
        }
        if (number && selectedBankCard_) number->setText(selectedBankCard_->strBankCardNumber);
        isBankNoValid_ = true;
    } else {
        if (auto row = viewBankCardNumber()) row->setHidden(false);
        if (auto prompt = lblPrompt()) prompt->setHidden(true);
    }
    if (auto next = nextUIButton()) next->layer()->setCornerRadius(3);
    isBtnNexLighten();
    auto weak = me();
    for (const auto& field : {number, mobileUITextField()}) {
        if (!field) continue;
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(weak));
    }
    if (number)
        number->addTargetActionForControlEvents(std::weak_ptr<BankMobileFillViewController>(weak),
                                                &BankMobileFillViewController::bankCardNumberDidChanged,
                                                platform::ControlEventEditingChanged);
    if (auto mobile = mobileUITextField())
        mobile->addTargetActionForControlEvents(std::weak_ptr<BankMobileFillViewController>(weak),
                                                &BankMobileFillViewController::phoneNumberDidChanged,
                                                platform::ControlEventEditingChanged);
    if (auto name = lblBankName_.lock()) name->setTextColor(PayLook::kHint);
    if (auto row = viewBankName()) row->setHidden(true);
    if (auto list = lblBankList()) list->setHidden(true);
    auto s = Session::Instance();
    if (s->bIsDepositCardAvailableAccountWCYM || s->bIsCreditCardAvailableAccountWCYM)
        if (auto button = btnBankList()) button->setHidden(true);
    setRequest(kRequestBankList);
    VeltoHttpRequest::sharedClient()->requestWGQuickBankList(asDelegate());
}

void BankMobileFillViewController::TapAction() { view()->endEditing(true); }

std::string BankMobileFillViewController::mobileText() const {
    auto field = mobileUITextField();
    return field ? field->text() : std::string();
}

// ---- the fields

bool BankMobileFillViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                           platform::Range,
                                                                                           const std::string&) {
    previousTextFieldContent_ = field.text();
    previousSelection_ = field.selectedRange();
    return true;
}

void BankMobileFillViewController::bankCardNumberDidChanged(platform::Control& sender) {
    auto& field = static_cast<platform::TextField&>(sender);
    if (!field.text().empty()) {
        // A masked number is typed over, not edited.
        if (field.text().find('*') != std::string::npos) field.setText("");
        else if (!UITextFieldEx::DigitsFieldDidChange(field, UITextFieldEx::kMaxCardDigits, true,
                                                      previousTextFieldContent_, previousSelection_))
            return;
    }
    const std::size_t digits = BankCardText::withoutBlanks(field.text()).size();
    isBankNoValid_ = digits >= 15 && digits <= 20;
    isBtnNexLighten();
}

void BankMobileFillViewController::phoneNumberDidChanged(platform::Control& sender) {
    auto& field = static_cast<platform::TextField&>(sender);
    if (&field != mobileUITextField().get()) return;
    if (!UITextFieldEx::DigitsFieldDidChange(field, 11, false, previousTextFieldContent_, previousSelection_)) return;
    isMobileValid_ = field.text().size() == 11;
    isBtnNexLighten();
}

void BankMobileFillViewController::isBtnNexLighten() {
    auto next = nextUIButton();
    if (!next) return;
    const bool enabled = isBankNoValid_ && isMobileValid_;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? PayLook::kBlue : PayLook::kGrey);
}

// ---- Next and the card check

void BankMobileFillViewController::nextAction(platform::Control&) {
    view()->endEditing(true);
    const std::string mobile = mobileText();
    if (!NSStringEx::is11MobileNumber(mobile)) {
        ShowSysMessageBox(kBadMobile);
        return;
    }
    if (isSelectedBankCard_ && (!selectedBankCard_ || mobile != selectedBankCard_->strBankMobileNo)) {
        ShowSysMessageBox(kNotReservedMobile);
        return;
    }
    validateBankCard();
}

void BankMobileFillViewController::validateBankCard() {
    auto s = Session::Instance();
    s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    auto field = bankNoUITextField();
    strBankCardNumber_ = BankCardText::withoutBlanks(field ? field->text() : std::string());
    s->dataFilloutBankInfo->strBankCardNumber = strBankCardNumber_;
    if (!isSelectedBankCard_ && (strBankCardNumber_.size() < 15 || strBankCardNumber_.size() > 19)) {
        ShowMessageBox(kBadLength);
        return;
    }
    const std::string mobile = mobileText();
    s->dataFilloutBankInfo->strMobileNumber = mobile;
    const bool gateway = s->bIsDepositCardAvailable || s->bIsCreditCardAvailable;
    const bool wcym = s->bIsDepositCardAvailableWCYM || s->bIsCreditCardAvailableWCYM;
    std::string checkType, detail;
    if (gateway && wcym) checkType = "5", detail = "1", setRequest(kRequestCheckBoth);
    else if (gateway) checkType = "1", detail = "1", setRequest(kRequestCheckGateway);
    else if (wcym) checkType = "2", detail = "0", setRequest(kRequestCheckWCYM);
    else {
        ShowMessageBox(kNotSupported);
        return;
    }
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardMobileNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), strBankCardNumber_, mobile, checkType, detail);
}

void BankMobileFillViewController::checkBankCardAgreement() {
    setRequest(kRequestAgreement);
    VeltoHttpRequest::sharedClient()->checkBankCardAgreement(asDelegate());
}

void BankMobileFillViewController::ProcessSucXML(const QuorinReply& reply) {
    switch (request()) {
        case kRequestCheckBoth:
        case kRequestCheckGateway:
        case kRequestCheckWCYM: cardCheckReply(reply); break;
        case kRequestAgreement: agreementReply(reply); break;
        case kRequestGatewaySMS: gatewaySMSReply(reply); break;
        case kRequestPay: payReply(reply); break;
        case kRequestBankList: bankListReply(reply); break;
        case kRequestReservedInfo: {
            if (!reservedInfo_) reservedInfo_ = std::make_shared<YLBankReservedInfoObject>();
            YLInputBankCardViewController::readReservedInfo(reply, *reservedInfo_);
            auto form = std::make_shared<YLInputBankReservedInfoViewController>();
            form->setReservedInfo(reservedInfo_);
            if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
            break;
        }
        default: break;
    }
}

void BankMobileFillViewController::cardCheckReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    const std::string type = reply.body("CRDTYPE");
    const std::string typeName = BankCardText::cardTypeName(type);
    const bool gateway = QuorinText::flag(reply.body("MAYWG"));
    const bool cardNetwork = QuorinText::flag(reply.body("NOMAGONLYSUP"));
    const bool typeAllowed = (s->bIsDepositCardAvailable && type == "0") || (s->bIsCreditCardAvailable && type == "1");
    const std::int32_t kind = request();
    if ((kind == kRequestCheckBoth && gateway) || (kind == kRequestCheckGateway && gateway && typeAllowed))
        enterGatewayRoute(reply, type, typeName);
    else if ((kind == kRequestCheckBoth && cardNetwork) || (kind == kRequestCheckWCYM && cardNetwork))
        enterCardNetworkRoute(reply.body("CAPCORGNM"), type);
    else
        ShowMessageBox(kNotSupported);
}

void BankMobileFillViewController::enterGatewayRoute(const QuorinReply& reply, const std::string& type,
                                                     const std::string& typeName) {
    auto card = Session::Instance()->dataFilloutBankInfo;
    const std::string bankName = reply.body("CAPCORGNM");
    const std::string bankNo = reply.body("BNKNO");
    const std::string agreement = reply.body("BNKAGRCD");
    card->strBankCardType = type;
    card->strBankName = bankName;
    card->strBankNO = bankNo;
    card->strBankCardTypeName = typeName;
    card->strBankAgreementNo = agreement;
    selectBankCard_ = std::make_shared<QuorinBankInfoData>();
    selectBankCard_->strBankName = bankName;
    selectBankCard_->strBankCardType = type;
    selectBankCard_->strBankNO = bankNo;
    selectBankCard_->strBankCardTypeName = typeName;
    selectBankCard_->strBankAgreementCode = agreement;
    checkBankCardAgreement();
}

void BankMobileFillViewController::enterCardNetworkRoute(const std::string& bankName, const std::string& type) {
    reservedInfo_ = std::make_shared<YLBankReservedInfoObject>();
    reservedInfo_->strBankName = bankName;
    reservedInfo_->strBankCardType = type;
    setRequest(kRequestReservedInfo);
    VeltoHttpRequest::sharedClient()->requestBankReservedInfoWithCardNumberPhoneNumberDelegate(strBankCardNumber_,
                                                                                              mobileText(), asDelegate());
}

std::shared_ptr<QuorinBankInfoData> BankMobileFillViewController::gatewayRecordOfCard() const {
    if (!selectBankCard_) return nullptr;
    const auto& list = selectBankCard_->strBankCardType == "0" ? bankListDepositCard_ : bankListCreditCard_;
    if (!list) return nullptr;
    auto found = std::find_if(list->begin(), list->end(),
                              [&](const auto& bank) { return bank->strBankNO == selectBankCard_->strBankNO; });
    return found == list->end() ? nullptr : *found;
}

bool BankMobileFillViewController::CheckIfHasCVV2() {
    if (!selectBankCard_ || selectBankCard_->strBankCardType != "1") return false;
    auto bank = gatewayRecordOfCard();
    if (!bank) return false;
    selectBankCard_->strSIGNCVV = bank->strSIGNCVV;
    Session::Instance()->dataFilloutBankInfo->strSIGNCVV = bank->strSIGNCVV;
    return true;
}

bool BankMobileFillViewController::CheckIfHasEXPDT() {
    if (!selectBankCard_ || selectBankCard_->strBankCardType != "1") return false;
    auto bank = gatewayRecordOfCard();
    if (!bank) return false;
    selectBankCard_->strSIGNEXPDT = bank->strSIGNEXPDT;
    Session::Instance()->dataFilloutBankInfo->strSIGNEXPDT = bank->strSIGNEXPDT;
    return true;
}

void BankMobileFillViewController::agreementReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    auto card = s->dataFilloutBankInfo;
    s->bHasBankCardAgreement = QuorinText::flag(reply.body("BINDFLAG"));
    if (!s->bHasBankCardAgreement) {
        card->bHasCVV2 = CheckIfHasCVV2();
        card->bHasEXPDT = CheckIfHasEXPDT();
        // The card form sends the bank's SMS type and sign flag of the gateway list.
        if (auto bank = gatewayRecordOfCard()) {
            card->strSMSType = bank->strSMSType;
            card->strSignFlag = bank->strSignFlag;
        }
        auto form = std::make_shared<BankFillOutInfoViewController>();
        form->setMobile(mobileText());
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
        return;
    }
    card->strBankAgreementNo = reply.body("BNKAGRCD");
    card->strIdCard = reply.body("IDNO");
    card->strName = reply.body("USRCNM");
    setRequest(kRequestGatewaySMS);
    VeltoHttpRequest::sharedClient()->requestGatewaySMSOprMarkDelegate(*card, "2", asDelegate());
}

void BankMobileFillViewController::gatewaySMSReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    s->strSMSJRNNO = reply.body("SMSJRNNO");
    if (reply.body("USRAUTHTYP") == "4") {
        setRequest(kRequestPay);
        VeltoHttpRequest::sharedClient()->requestPayWithDelegate("", asDelegate());
        return;
    }
    auto check = std::make_shared<SMSCheckViewController>();
    check->setNotNeedSendSMSWhenLoad(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

void BankMobileFillViewController::payReply(const QuorinReply& reply) {
    dismissLoadingBox();
    auto result = platform::Value::object();
    if (auto url = reply.text("//ROOT/BODY/BACKURL")) result["BackURL"] = *url;
    if (auto data = reply.text("//ROOT/BODY/BACKDATA")) result["BackData"] = *data;
    result["Success"] = "支付成功";
    BackToMainVCCallBack(result, [] {
        if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
    });
}

// ---- the gateway's banks

void BankMobileFillViewController::bankListReply(const QuorinReply& reply) {
    bankListDepositCard_.emplace();
    bankListCreditCard_.emplace();
    for (auto& bank : BankListViewController::readBankRecords(reply, false))
        (bank->strBankCardType == "0" ? *bankListDepositCard_ : *bankListCreditCard_).push_back(std::move(bank));
    const std::string first = bankNamesLine("储蓄卡：", *bankListDepositCard_);
    const std::string text = first + "\n" + bankNamesLine("信用卡：", *bankListCreditCard_);
    platform::TextAttributes names, caption;
    names.foregroundColor = PayLook::kHint;
    caption.foregroundColor = platform::Color::rgb(51, 51, 51);
    platform::AttributedString shown(text, names);
    shown.addAttributes(caption, {0, 4});
    shown.addAttributes(caption, {platform::utf16::length(first) + 1, 4});
    auto label = lblBankList();
    if (!label) return;
    label->setAttributedText(shown);
    const double height =
        platform::TextLayout::sizeWithFontConstrainedToSize(text, platform::Font::systemFontOfSize(13), {207, 999}).height;
    label->setFrame({18, 210, label->frame().width(), height + 10});
}

void BankMobileFillViewController::otherBankPay(platform::Control&) {
    view()->endEditing(true);
    if (bankListDepositCard_ && bankListCreditCard_) {
        auto label = lblBankList();
        if (!label) return;
        std::weak_ptr<platform::Label> weak = label;
        platform::View::animateWithDurationAnimations(0.5, [weak] {
            if (auto shown = weak.lock()) shown->setHidden(!shown->isHidden());
        });
        return;
    }
    setRequest(kRequestBankList);
    VeltoHttpRequest::sharedClient()->requestWGQuickBankList(asDelegate());
}

// ---- kept for callers outside the flows

void BankMobileFillViewController::clearUserDefaults() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey("stored_quorin_bank");
    defaults.synchronize();
}

std::string BankMobileFillViewController::processBlank(const std::string& number) {
    const std::string digits = BankCardText::withoutBlanks(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        grouped += digits[i];
        if ((i + 1) % 4 == 0) grouped += ' ';
    }
    // Characters other than digits and backspace go from both ends.
    auto keep = [](char c) { return (c >= '0' && c <= '9') || c == '\b'; };
    const auto begin = std::find_if(grouped.begin(), grouped.end(), keep);
    const auto end = std::find_if(grouped.rbegin(), grouped.rend(), keep).base();
    return begin < end ? std::string(begin, end) : std::string();
}

bool BankMobileFillViewController::CheckIfBankMobileNo() {
    auto s = Session::Instance();
    if (!s->dataFilloutBankInfo) return false;
    for (const auto& card : s->maBankListBound)
        if (card && card->strBankMobileNo == s->dataFilloutBankInfo->strMobileNumber) return true;
    return false;
}

namespace {
const platform::RegisterViewController<BankMobileFillViewController> registeredBankMobileFillViewController(
    BankMobileFillViewController::kClassName);
}

#include "QuorinPlugIn/BankCard/FillPreBankCardInfoViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/base/PayNavView.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf16.h"

namespace {

const platform::Color kReadOnly = platform::Color::rgb(90, 97, 100);

// The length the field's text would have after the edit.
std::size_t lengthAfter(const platform::TextField& field, platform::Range range, const std::string& text) {
    const std::size_t current = platform::utf16::length(field.text());
    return range.length > 0 ? current - std::min(current, range.length) : current + platform::utf16::length(text);
}

}  // namespace

std::shared_ptr<FillPreBankCardInfoViewController> FillPreBankCardInfoViewController::me() {
    return std::static_pointer_cast<FillPreBankCardInfoViewController>(self());
}

void FillPreBankCardInfoViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("titleUILabel", titleUILabel_);
    c.outlet("ownerNameUITextField", ownerNameUITextField_);
    c.outlet("cardNumberUITextField", cardNumberUITextField_);
    c.outlet("tipUILabel", tipUILabel_);
    c.outlet("lblCardholder", lblCardholder_);
    c.outlet("lblCardNumber", lblCardNumber_);
    c.outlet("nextUIButton", nextUIButton_);
    c.outlet("nextBtnTopMargin", nextBtnTopMargin_);
    c.action<&FillPreBankCardInfoViewController::nextStep>(this);
    c.action<&FillPreBankCardInfoViewController::click>(this);
    c.action<&FillPreBankCardInfoViewController::TapAction>(this);
}

void FillPreBankCardInfoViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    auto s = Session::Instance();
    auto bank = s->aBankSelected;
    auto delegate = std::weak_ptr<platform::TextFieldDelegate>(me());

    if (auto title = titleUILabel()) {
        title->setTextColor(PayLook::kHint);
        title->setText("请填写" + (bank ? bank->strBankName + bank->strBankCardTypeName : std::string()) + "信息");
    }
    for (const auto& label : {lblCardholder_.lock(), lblCardNumber_.lock()})
        if (label) label->setTextColor(PayLook::kInk);
    if (auto card = cardNumberUITextField()) {
        card->setTextColor(PayLook::kInk);
        card->setDelegate(delegate);
    }

    auto tip = tipUILabel();
    if (tip) tip->setTextColor(PayLook::kHint);
    auto name = ownerNameUITextField();
    if (name) name->setDelegate(delegate);
    const std::string& flag = s->strRealNameFlag;
    if (flag == "01" || flag == "02") {
        // The account's holder is known: "01" fixes the name, "02" lets it be changed.
        isNameValid_ = true;
        if (name) {
            name->setText(s->strUserName);
            name->setEnabled(flag == "02");
            name->setTextColor(flag == "01" ? kReadOnly : PayLook::kInk);
        }
        if (tip) {
            tip->setText(flag == "01" ? "" : kHintKeepHolder);
            if (flag == "02") {
                tip->setNumberOfLines(0);
                tip->setLineBreakMode(platform::LineBreakMode::WordWrapping);
            }
        }
        if (flag == "01")
            if (auto margin = nextBtnTopMargin()) margin->setConstant(30);
    } else {
        if (name) {
            name->setText("");
            name->setTextColor(PayLook::kInk);
        }
        if (tip) tip->setText(kHintOnlyHolder);
    }

    auto data = std::make_shared<FilloutQuorinBankInfoData>();
    if (bank) {
        data->strBankCardType = bank->strBankCardType;
        data->strBankName = bank->strBankName;
        data->strBankNO = bank->strBankNO;
        data->strBindType = bank->strBindType;
        data->strBankCardTypeName = bank->strBankCardTypeName;
        data->strMobileNumber = bank->strBankMobileNo;
        strBankNO_ = bank->strBankNO;
    }
    s->dataFilloutBankInfo = data;

    if (auto next = nextUIButton()) next->layer()->setCornerRadius(3);
    lightNext();
}

void FillPreBankCardInfoViewController::lightNext() {
    auto next = nextUIButton();
    if (!next) return;
    const bool on = isNameValid_ && isIDValid_;
    next->setEnabled(on);
    next->setBackgroundColor(on ? PayLook::kBlue : PayLook::kGrey);
}

bool FillPreBankCardInfoViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                                platform::Range range,
                                                                                                const std::string& text) {
    const std::size_t length = lengthAfter(field, range, text);
    if (&field == ownerNameUITextField().get()) {
        isNameValid_ = length >= 1;
        lightNext();
        return true;
    }
    if (&field == cardNumberUITextField().get()) {
        // 18 characters are 15 digits with their blanks.
        isIDValid_ = length >= 18;
        lightNext();
        return UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(field, range, text);
    }
    return true;
}

void FillPreBankCardInfoViewController::textFieldDidEndEditing(platform::TextField& field) {
    if (&field != ownerNameUITextField().get()) return;
    auto s = Session::Instance();
    if (s->dataFilloutBankInfo) s->dataFilloutBankInfo->strName = field.text();
    s->strUserName = field.text();
}

void FillPreBankCardInfoViewController::nextStep(platform::Control&) {
    view()->endEditing(true);
    auto nameField = ownerNameUITextField();
    const std::string name = nameField ? nameField->text() : std::string();
    if (name.empty()) {
        ShowMessageBox(kNoName);
        return;
    }
    auto s = Session::Instance();
    s->strUserName = name;
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    auto card = cardNumberUITextField();
    std::string number = card ? card->text() : std::string();
    std::erase(number, ' ');
    s->dataFilloutBankInfo->strBankCardNumber = number;
    s->dataFilloutBankInfo->strName = name;
    if (number.size() < 15 || number.size() > 19) {
        ShowMessageBox(kBadLength);
        return;
    }
    VeltoHttpRequest::sharedClient()->validateBankCard(asDelegate());
}

void FillPreBankCardInfoViewController::ProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    if (s->bAccountPay && !QuorinText::flag(reply.body("MAYQUICK"))) {
        ShowMessageBox(kNoQuickPay);
        return;
    }
    if (!s->bAccountPay && !QuorinText::flag(reply.body("MAYWG"))) {
        ShowMessageBox(kNoGatewayQuickPay);
        return;
    }
    const std::string type = reply.body("CRDTYPE");
    if (type == "0" && !s->bIsDepositCardAvailableAccount) {
        ShowMessageBox(kNoDebitCard);
        return;
    }
    if (type == "1" && !s->bIsCreditCardAvailableAccount) {
        ShowMessageBox(kNoCreditCard);
        return;
    }
    auto data = s->dataFilloutBankInfo;
    if (!data) return;
    data->strBankNO = reply.body("BNKNO");
    data->strBankAgreementNo = reply.body("BNKAGRCD");

    // The card must be of the bank and type that the title names: the
    // session's chosen bank, whatever the payment's selection says.
    auto selected = s->aBankSelected;
    if (!selected || data->strBankNO != selected->strBankNO || type != selected->strBankCardType) {
        ShowSysMessageBox("请正确输入" + data->strBankName + data->strBankCardTypeName + "卡号");
        return;
    }
    selected->strBankCardNumber = data->strBankCardNumber;
    data->strBankName = selected->strBankName;
    // The chosen bank is an account card record: it carries no SMS type or
    // sign flag, so those stay empty.
    data->strBankCardTypeName = data->strBankCardType == "1" ? "信用卡" : "储蓄卡";
    data->bHasCVV2 = CheckIfHasCVV2();
    data->bHasEXPDT = CheckIfHasEXPDT();
    EnterFilloutBankCardInfo();
}

void FillPreBankCardInfoViewController::EnterFilloutBankCardInfo() {
    auto form = std::make_shared<FilloutBankInfoViewController>();
    form->setIsFromDialog(isFromDialog_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
}

void FillPreBankCardInfoViewController::click(platform::Control&) { showNotice(kHolderTitle, kHolderText); }

void FillPreBankCardInfoViewController::TapAction() { view()->endEditing(true); }

bool FillPreBankCardInfoViewController::CheckIfBankCardBound() const {
    auto s = Session::Instance();
    if (!s->dataFilloutBankInfo) return false;
    const std::string& number = s->dataFilloutBankInfo->strBankCardNumber;
    const std::string last4 = number.size() >= 4 ? number.substr(number.size() - 4) : number;
    return std::any_of(s->maBankListBound.begin(), s->maBankListBound.end(),
                       [&](const auto& card) { return card && card->strBankCardLast4 == last4; });
}

bool FillPreBankCardInfoViewController::CheckIfBankMobileNo() const {
    auto s = Session::Instance();
    if (!s->dataFilloutBankInfo) return false;
    const std::string& mobile = s->dataFilloutBankInfo->strMobileNumber;
    return std::any_of(s->maBankListBound.begin(), s->maBankListBound.end(),
                       [&](const auto& card) { return card && card->strBankMobileNo == mobile; });
}

void FillPreBankCardInfoViewController::EnterSMSCheck() {
    auto check = std::make_shared<SMSCheckViewController>();
    check->setIsFromDialog(isFromDialog_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

namespace {
const platform::RegisterViewController<FillPreBankCardInfoViewController> registeredFillPreBankCardInfoViewController(
    FillPreBankCardInfoViewController::kClassName);
}

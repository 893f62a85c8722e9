#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"

#include <optional>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/UnionPayViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf16.h"

namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::shared_ptr<YLInputBankReservedInfoViewController> YLInputBankReservedInfoViewController::me() {
    return std::static_pointer_cast<YLInputBankReservedInfoViewController>(self());
}

std::string YLInputBankReservedInfoViewController::maskedIDNumber(const std::string& number) {
    if (number.empty()) return number;
    std::size_t firstEnd = 1;
    while (firstEnd < number.size() && isContinuation(number[firstEnd])) ++firstEnd;
    std::size_t lastStart = number.size() - 1;
    while (lastStart > 0 && isContinuation(number[lastStart])) --lastStart;
    if (lastStart < firstEnd) return number;
    std::size_t between = 0;
    for (std::size_t i = firstEnd; i < lastStart; ++i)
        if (!isContinuation(number[i])) ++between;
    return number.substr(0, firstEnd) + std::string(between, '*') + number.substr(lastStart);
}

void YLInputBankReservedInfoViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("tfCardType", tfCardType_);
    c.outlet("tfCardOwnerName", tfCardOwnerName_);
    c.outlet("tfIDNumber", tfIDNumber_);
    c.outlet("agreeCheckBox", agreeCheckBox_);
    c.outlet("btnNext", btnNext_);
    c.action<&YLInputBankReservedInfoViewController::TapAction>(this);
    c.action<&YLInputBankReservedInfoViewController::agreementAction>(this);
    c.action<&YLInputBankReservedInfoViewController::btnNextAction>(this);
}

void YLInputBankReservedInfoViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    auto self = me();
    if (auto box = agreeCheckBox()) {
        box->setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(
            std::weak_ptr<CheckBoxDelegate>(self), CheckBox::kNormalImage, CheckBox::kSelectedImage, 2, 0);
        box->setChecked(true);
    }
    if (auto next = btnNext()) {
        next->setEnabled(false);
        next->setBackgroundColor(platform::Color::rgb(219, 219, 219));
        next->layer()->setCornerRadius(3);
    }
    static const YLBankReservedInfoObject none;
    const YLBankReservedInfoObject& info = reservedInfo_ ? *reservedInfo_ : none;
    if (auto type = tfCardType()) {
        std::string kind;
        if (info.strBankCardType == "0") kind = "储蓄卡";
        else if (info.strBankCardType == "1") kind = "信用卡";
        type->setText(kind.empty() ? info.strBankName : info.strBankName + " " + kind);
        type->setEnabled(false);
    }
    auto name = tfCardOwnerName();
    auto id = tfIDNumber();
    const auto prefilled = platform::Color::rgb(90, 97, 100);
    isCardOwnerNameValid_ = false;
    isIDNumberValid_ = false;
    if (name) name->setText("");
    if (id) id->setText("");
    if (info.strSignFlag == "S") {
        if (name) {
            name->setText(info.strName);
            name->setTextColor(prefilled);
        }
        isCardOwnerNameValid_ = true;
        if (platform::utf16::length(info.strIDNumber) > 2) {
            maskedShown_ = maskedIDNumber(info.strIDNumber);
            if (id) {
                id->setText(maskedShown_);
                id->setTextColor(prefilled);
            }
            isIDNumberValid_ = true;
        }
    }
    for (const auto& field : {name, id})
        if (field) field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
    if (name)
        name->addTargetActionForControlEvents(std::weak_ptr<YLInputBankReservedInfoViewController>(self),
                                              &YLInputBankReservedInfoViewController::cardOwnerNameDidChanged,
                                              platform::ControlEventEditingChanged);
    if (id)
        id->addTargetActionForControlEvents(std::weak_ptr<YLInputBankReservedInfoViewController>(self),
                                            &YLInputBankReservedInfoViewController::IDNumberDidChanged,
                                            platform::ControlEventEditingChanged);
    isAgreeValid_ = true;
    isBtnNexLighten();
}

void YLInputBankReservedInfoViewController::TapAction() { view()->endEditing(true); }

void YLInputBankReservedInfoViewController::cardOwnerNameDidChanged(platform::Control&) {
    auto name = tfCardOwnerName();
    isCardOwnerNameValid_ = name && !name->text().empty();
    isBtnNexLighten();
}

void YLInputBankReservedInfoViewController::IDNumberDidChanged(platform::Control&) {
    auto id = tfIDNumber();
    if (!id) return;
    if (platform::utf16::length(id->text()) > kIDLength) {
        id->setText(previousTextFieldContent_);
        id->setSelectedRange(previousSelection_);
    }
    const std::size_t length = platform::utf16::length(id->text());
    isIDNumberValid_ = length == 15 || length == kIDLength;
    isBtnNexLighten();
}

bool YLInputBankReservedInfoViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    platform::TextField& field, platform::Range, const std::string&) {
    previousTextFieldContent_ = field.text();
    previousSelection_ = field.selectedRange();
    return true;
}

void YLInputBankReservedInfoViewController::takeIDNumber() {
    auto id = tfIDNumber();
    if (!id || !reservedInfo_) return;
    // The masked number shown stands for the server's own: only a changed
    // text replaces it.
    if (!maskedShown_.empty() && id->text() == maskedShown_) return;
    reservedInfo_->strIDNumber = id->text();
}

void YLInputBankReservedInfoViewController::textFieldDidEndEditing(platform::TextField& field) {
    if (&field == tfIDNumber().get()) takeIDNumber();
}

void YLInputBankReservedInfoViewController::didSelectedCheckBoxCheckedIndexed(CheckBox& box, bool checked, std::int32_t) {
    box.setTitleColorForState(checked ? platform::Color::black() : platform::Color::darkGray());
    isAgreeValid_ = checked;
    isBtnNexLighten();
}

void YLInputBankReservedInfoViewController::agreementAction(platform::Control&) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<UnionPayViewController>(), true);
}

void YLInputBankReservedInfoViewController::isBtnNexLighten() {
    auto next = btnNext();
    if (!next) return;
    const bool enabled = isCardOwnerNameValid_ && isIDNumberValid_ && isAgreeValid_;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? platform::Color::rgb(1, 133, 208) : platform::Color::rgb(219, 219, 219));
}

void YLInputBankReservedInfoViewController::btnNextAction(platform::Control&) {
    view()->endEditing(true);
    if (!reservedInfo_) return;
    // A forced end of editing may not reach the field's own end.
    takeIDNumber();
    if (auto name = tfCardOwnerName()) reservedInfo_->strName = name->text();
    auto s = Session::Instance();
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    auto& card = *s->dataFilloutBankInfo;
    card.strBankNO = reservedInfo_->strBankCode;
    card.strBankCardType = reservedInfo_->strBankCardType;
    card.strBankCardNumber = reservedInfo_->strBankNumber;
    card.strBankAgreementNo.clear();
    card.strMobileNumber = reservedInfo_->strBankPhone;
    card.strName = reservedInfo_->strName;
    card.strIdCard = reservedInfo_->strIDNumber;
    card.strSMSType = "0";
    // The sender shows the loading window with the request.
    setRequest(kRequestPay);
    VeltoHttpRequest::sharedClient()->requestPayWithoutSMSSignFlagWcymFlag(asDelegate(), "2", "1");
}

void YLInputBankReservedInfoViewController::ProcessSucXML(const QuorinReply& reply) {
    RuvexBaseViewController::ProcessSucXML(reply);
    if (request() != kRequestPay) return;
    PopLoadingDialog::dismiss();
    handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), std::nullopt);
}

namespace {
const platform::RegisterViewController<YLInputBankReservedInfoViewController>
    registeredYLInputBankReservedInfoViewController(YLInputBankReservedInfoViewController::kClassName);
}

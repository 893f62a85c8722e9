/*
 * Shows the reserved-information form of an account payment and carries what the payer enters
 * through to a payment request. The base class asks the overrides here which rows to drop, how to
 * wire them and what to put in them, while validity flags such as isNameValid_ decide through
 * nextRuleHolds whether Next lights up. NextAction checks the entries, copies them to the
 * session's form data and selected card, and then sets a first password, pays, or pushes the
 * password page. Replies are told apart by the number given to setRequest just before sending, so
 * that number must be set for each request. A set password leads straight on to the payment, and a
 * payment reply leads to a risk alert or a hand-off.
 */
#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoCardTypeCell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoProvinceCityCell.h"
#include "QuorinPlugIn/BankCard/BankInfoTitleCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"
#include "QuorinPlugIn/BankCard/UnionPayViewController.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/AlertViewTools.h"
#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Utf16.h"

namespace {

// A missing field reads as an empty string, so a row that was dropped or not yet built fails the
// same checks as a blank one.
std::string textOf(const std::shared_ptr<platform::TextField>& field) { return field ? field->text() : std::string(); }

// The pointer form of dynamic_cast gives null instead of throwing on a mismatch, and it also
// matches classes derived from Cell.
template <class Cell>
bool isA(const platform::TableViewCell& cell) {
    return dynamic_cast<const Cell*>(&cell) != nullptr;
}

}  // namespace

// The cast is unchecked and relies on self() returning this very object. Delegates and button
// targets are built from the result as weak pointers, so they do not keep the form alive.
std::shared_ptr<FilloutBankInfoViewController> FilloutBankInfoViewController::me() {
    return std::static_pointer_cast<FilloutBankInfoViewController>(self());
}

// Turns false as soon as passwordSet raises the session flag. From then on the password row is
// dropped, Next no longer needs isPwd_, and another press of Next skips the password request.
bool FilloutBankInfoViewController::registering() const {
    return isQuorinRegister_ && !Session::Instance()->isQuorinResetPwdSuccess;
}

void FilloutBankInfoViewController::viewDidLoad() {
    BankInfoFormViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    auto s = Session::Instance();
    // The form data lives in the session and is created only when absent, so values left there by
    // an earlier page are kept.
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    auto& data = *s->dataFilloutBankInfo;
    data.strCVV2.clear();
    // Removes the spaces inside the number: "1234 5678" becomes "12345678".
    std::erase(data.strBankCardNumber, ' ');
    setStrCellName(cellNameForCardType(data.strBankCardType));
    if (s->bAccountWCYMPay) {
        if (data.isModifyUserInfo) {
            // When the holder's details may be changed, the form starts blank and the payer types
            // them. Otherwise the account's own name and ID number are put in, and prepareRow
            // leaves those two fields closed to editing.
            data.strName.clear();
            data.strIdCard.clear();
        } else {
            data.strName = s->strUserName;
            data.strIdCard = s->strIDNO;
        }
    }
    // The agreement starts ticked for a debit card only. NextAction reads it for strOpenFundFlag;
    // nextRuleHolds does not look at it.
    isAgree_ = isDebitCard(data.strBankCardType);
    isShowPwd_ = false;
    if (auto table = tvFilloutBankInfo()) {
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(me()));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(me()));
    }
    isBtnNexLighten();
}

// ---- rows

bool FilloutBankInfoViewController::dropsRow(const platform::TableViewCell& cell) const {
    auto s = Session::Instance();
    // The province row is dropped in every case, the password row unless the payer is registering.
    // CVV2 and validity go only when both conditions hold: an account WCYM payment and the credit
    // row set.
    if (isA<BankInfoProvinceCityCell>(cell)) return true;
    if (isA<RuvexBankInfoSettingPwdCell>(cell)) return !registering();
    if (isA<BankInfoCVV2Cell>(cell) || isA<BankInfoValidTimeCell>(cell))
        return s->bAccountWCYMPay && strCellName() == kCreditCells;
    return false;
}

bool FilloutBankInfoViewController::storesRowReference(const platform::TableViewCell& cell) const {
    // A CVV2 or validity row shown here takes no part in Next: its field has
    // neither a limit nor a flag.
    return !isA<BankInfoCVV2Cell>(cell) && !isA<BankInfoValidTimeCell>(cell);
}

std::string FilloutBankInfoViewController::cardDescription() const {
    auto data = Session::Instance()->dataFilloutBankInfo;
    return data ? data->strBankName + " " + data->strBankCardTypeName : std::string();
}

// Settles what does not depend on the entered values: which fields accept typing and which buttons
// act. The values themselves are put in by fillRow.
void FilloutBankInfoViewController::prepareRow(platform::TableViewCell& cell) {
    auto s = Session::Instance();
    const bool modify = s->dataFilloutBankInfo && s->dataFilloutBankInfo->isModifyUserInfo;
    std::weak_ptr<FilloutBankInfoViewController> weak = me();
    if (auto* name = dynamic_cast<BankInfoNameCell*>(&cell)) {
        if (auto field = name->tfName()) makeEditable(*field, modify);
        // Wired once: a target added at each showing would fire once per showing.
        if (auto info = name->btnBankCardOwnerCheckInfo())
            info->addTargetActionForControlEvents(weak, &FilloutBankInfoViewController::clickCardOwnerInfoAction,
                                                  platform::ControlEventTouchUpInside);
    } else if (auto* id = dynamic_cast<BankInfoIDCardCell*>(&cell)) {
        if (auto field = id->tfIDCard()) makeEditable(*field, modify);
    } else if (auto* mobile = dynamic_cast<BankInfoMobileNOCell*>(&cell)) {
        // The mobile number stays editable even when name and ID number are fixed, because the
        // bank may hold another number than the account.
        if (auto field = mobile->tfMobileNo()) makeEditable(*field, true);
    } else if (auto* agreement = dynamic_cast<BankInfoAgreementCell*>(&cell)) {
        // The link is renamed only when the WCYM flag is set without bAccountPay; with both set it
        // keeps the title it came with.
        if (s->bAccountWCYMPay && !s->bAccountPay)
            if (auto link = agreement->btnAgreement()) link->setTitleForState(kNetworkAgreement);
        // Tests isQuorinRegister_ rather than registering(), so the registration link stays in
        // place after the password has been set.
        if (isQuorinRegister_) {
            if (auto link = agreement->btnRegisterAgreement())
                link->addTargetActionForControlEvents(weak, &FilloutBankInfoViewController::registerAgreementAction,
                                                      platform::ControlEventTouchUpInside);
        } else if (auto links = agreement->viewRegisterAgreement()) {
            links->setHidden(true);
        }
    }
}

// Puts the stored values into a row and sets the matching validity flag in the same step, so
// prefilled entries count towards Next without the payer touching them.
void FilloutBankInfoViewController::fillRow(platform::TableViewCell& cell) {
    auto s = Session::Instance();
    auto data = s->dataFilloutBankInfo;
    if (!data) return;
    if (auto* type = dynamic_cast<BankInfoCardTypeCell*>(&cell)) {
        if (auto label = type->lblBankInfoCardType()) label->setText(cardDescription());
    } else if (auto* mobile = dynamic_cast<BankInfoMobileNOCell*>(&cell)) {
        // The account's number, not the one the bank holds: the payer confirms or changes it.
        if (auto field = mobile->tfMobileNo()) field->setText(s->strMobileNo);
        // The length is counted in UTF-16 units and must be exactly 11, the same test NextAction
        // repeats on the field's text.
        isMobileValid_ = platform::utf16::length(s->strMobileNo) == 11;
    } else if (auto* name = dynamic_cast<BankInfoNameCell*>(&cell)) {
        if (auto field = name->tfName()) field->setText(data->strName);
        isNameValid_ = !data->strName.empty();
    } else if (auto* id = dynamic_cast<BankInfoIDCardCell*>(&cell)) {
        if (auto field = id->tfIDCard()) field->setText(data->strIdCard);
        isIDCard_ = !data->strIdCard.empty();
    } else if (auto* title = dynamic_cast<BankInfoTitleCell*>(&cell)) {
        if (auto label = title->titleUILabel()) label->setText(kHeading);
    }
    // The flags may just have changed, so the state of Next is worked out again after each filled
    // row.
    isBtnNexLighten();
}

// ---- entries

bool FilloutBankInfoViewController::nextRuleHolds() const {
    // The password counts only while registering: with the other three flags set, a payer who
    // already has a password can go on even though isPwd_ is false.
    return isIDCard_ && isMobileValid_ && isNameValid_ && (!registering() || isPwd_);
}

void FilloutBankInfoViewController::textFieldDidEndEditing(platform::TextField& field) {
    // The field is recognised by address, after a check that its row exists. An empty name leaves
    // isNameValid_ as it was.
    if (cellName() && cellName()->tfName().get() == &field) {
        if (!field.text().empty()) {
            isNameValid_ = true;
            isBtnNexLighten();
        }
    } else if (cellMobileNO() && cellMobileNO()->tfMobileNo().get() == &field) {
        if (auto data = Session::Instance()->dataFilloutBankInfo) data->strMobileNumber = field.text();
    }
}

void FilloutBankInfoViewController::clickCardOwnerInfoAction(platform::Control&) {
    view()->endEditing(true);
    AlertViewTools::showSystemAlertView(kHolderTitle, kHolderText);
}

void FilloutBankInfoViewController::checkAgreementAction(platform::Control& sender) {
    BankInfoFormViewController::checkAgreementAction(sender);
    // The row's constraints are solved in its next layout.
    if (auto row = cellAgreement()) row->setNeedsLayout();
}

void FilloutBankInfoViewController::agreementAction(platform::Control&) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<UnionPayViewController>(), true);
}

void FilloutBankInfoViewController::registerAgreementAction(platform::Control&) {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<RuvexWebAgreementViewController>(), true);
}

// ---- Next

void FilloutBankInfoViewController::NextAction(platform::Control&) {
    TapAction();
    auto s = Session::Instance();
    auto data = s->dataFilloutBankInfo;
    if (!data) return;
    // The whole "debit and agreed" test is the condition of the choice: a debit card with the box
    // ticked gives "0", while a credit card gives "1" whether ticked or not.
    s->strOpenFundFlag = isDebitCard(data->strBankCardType) && isAgree_ ? "0" : "1";
    const std::string mobile = textOf(cellMobileNO() ? cellMobileNO()->tfMobileNo() : nullptr);
    // Checked before anything is stored, so a bad number leaves the form data and the selected
    // card as they were.
    if (platform::utf16::length(mobile) != 11) {
        ShowMessageBox(kBadMobile);
        return;
    }
    data->strName = textOf(cellName() ? cellName()->tfName() : nullptr);
    data->strMobileNumber = mobile;
    // requestAccountWCYMPay later compares this number with the account's to set bPhoneModifyFlag,
    // so it has to be stored before paying.
    if (s->aBankSelected) s->aBankSelected->strBankMobileNo = mobile;
    const std::string id = textOf(cellIDCard() ? cellIDCard()->tfIDCard() : nullptr);
    if (id.empty()) {
        ShowMessageBox(kNoIDNumber);
        return;
    }
    // Read from the field at each Next and dropped once its request is built.
    std::string password;
    if (registering()) {
        password = textOf(cellSettingPwd() ? cellSettingPwd()->tfPassword() : nullptr);
        // Seven or more UTF-16 units are refused, and so is whatever one of the three pattern
        // tests matches.
        if (platform::utf16::length(password) >= 7 || NSStringEx::IsSequenceNumber(password) ||
            NSStringEx::IsInvertedSequenceNumber(password) || NSStringEx::IsSameNumber(password)) {
            ShowMessageBox(kWeakPassword);
            return;
        }
    }
    data->strIdCard = id;
    if (s->aBankSelected) {
        s->aBankSelected->strOwnerIDNO = id;
        // An empty name does not overwrite the owner name the selected card already has.
        if (!data->strName.empty()) s->aBankSelected->strOwnerName = data->strName;
    }
    // The method ends here for a registering payer. The payment continues from passwordSet once
    // the server has accepted the password.
    if (registering()) {
        setRequest(kRequestSetPassword);
        VeltoHttpRequest::sharedClient()->requestQuorinDirectResetPWPasswordWithDelegate(kModifyTypeFirstPassword,
                                                                                        password, asDelegate());
        // Overwrites this local copy after the call; moved above it, the request would receive
        // zero characters instead of the password.
        std::fill(password.begin(), password.end(), '\0');
        return;
    }
    // Binding a card outside a payment: the entries are kept for the caller.
    if (!s->bAccountWCYMPay) return;
    if (s->isVerifiedPassWord) {
        requestAccountWCYMPay(s->aBankSelected, false);
        return;
    }
    // The pay password is not verified yet, so its page is opened with this form as delegate. That
    // page reports back through accountWCYMPay, which sends the payment.
    auto check = AddBankCardViewController::initWithNibNameBundle();
    if (!check) return;
    check->delegate = std::weak_ptr<AddBankCardViewControllerDelegate>(me());
    check->setIsFromDialog(true);
    check->setIsFromPayType(true);
    check->setIsFromAccountWCYM(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

void FilloutBankInfoViewController::accountWCYMPay(AddBankCardViewController&) {
    requestAccountWCYMPay(Session::Instance()->aBankSelected, false);
}

// Marks the card as the only means of payment, works out its share and sends the order. The
// callers in this class pass the session's selected card, so the bind type set below lands on the
// card being sent.
void FilloutBankInfoViewController::requestAccountWCYMPay(const std::shared_ptr<RuvexBankInfoData>& card, bool highRisk) {
    // The sender shows the loading window for the request; a show of our own
    // would be one more than the reply takes down.
    auto s = Session::Instance();
    if (s->aBankSelected) s->aBankSelected->strBindType = "5";
    auto flags = std::make_shared<WCYMRequestParameter>();
    flags->bHighRiskFlag = highRisk;
    // True when the number entered on the form differs from the account's; without a card it is
    // false.
    flags->bPhoneModifyFlag = card && s->strMobileNo != card->strBankMobileNo;
    s->bPayWithWCYMFlag = true;
    s->bPayTypeBank = true;
    s->bPayTypeAccount = false;
    s->bPayTypeRuvexWallet = false;
    s->nAccountAmountCosted = 0;
    s->nRuvexWalletAmountCosted = 0;
    // The card pays what the coupon leaves. With an order of 5000 and a coupon of 1200 it is 3800;
    // with a coupon of 6000 it is 0.
    std::uint64_t byCard = s->nOrderAmount;
    // A coupon larger than the order leaves nothing to the card, not a wrapped amount.
    if (s->bPayTypeEcoupon) byCard = s->nEcouponAvailableAmount >= byCard ? 0 : byCard - s->nEcouponAvailableAmount;
    s->nSupAmountCosted = byCard;
    setRequest(kRequestPay);
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(card, flags, asDelegate());
}

// ---- replies

void FilloutBankInfoViewController::ProcessSucXML(const QuorinReply& reply) {
    // Replies to any other request number are ignored here.
    if (request() == kRequestSetPassword) passwordSet();
    else if (request() == kRequestPay) payReply(reply);
}

void FilloutBankInfoViewController::passwordSet() {
    // Raised first, because registering() must already be false when the row goes and Next is
    // worked out again; otherwise Next would still wait for a password whose row is gone.
    Session::Instance()->isQuorinResetPwdSuccess = true;
    removeRowOfClass(RuvexBankInfoSettingPwdCell::kClassName);
    isBtnNexLighten();
    requestAccountWCYMPay(Session::Instance()->aBankSelected, false);
}

void FilloutBankInfoViewController::payReply(const QuorinReply& reply) {
    // Cleared before the risk check, since that check may return early and the flag belongs to the
    // finished request only.
    Session::Instance()->bPayWithWCYMFlag = false;
    // A true result means an alert is now up and the payment stops here; the payer's answer
    // arrives in alertViewClickedButtonAtIndex.
    if (riskAlerts_.showFor(reply, std::static_pointer_cast<platform::AlertViewDelegate>(me()))) return;
    // Held in a member so that the hand-off object outlives this call.
    handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), RuvexPayResult::dictionDataWithXml(reply));
}

void FilloutBankInfoViewController::ProcessFailXML(const QuorinReply& reply) {
    BankInfoFormViewController::ProcessFailXML(reply);
    dismissLoadingBox();
}

void FilloutBankInfoViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    // The risk alerts get the first chance at the click. One they do not recognise as theirs goes
    // to the base class.
    if (!riskAlerts_.answerOnPage(*this, alert, index)) BankInfoFormViewController::alertViewClickedButtonAtIndex(alert, index);
}

namespace {
// Registers the class under its name while static objects are being constructed. Nothing refers to
// this constant, yet removing it would remove the registration.
const platform::RegisterViewController<FilloutBankInfoViewController> registeredFilloutBankInfoViewController(
    FilloutBankInfoViewController::kClassName);
}

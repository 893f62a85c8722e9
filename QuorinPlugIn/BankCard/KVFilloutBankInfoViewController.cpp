/*
 * Runs a bank card form whose rows follow the isShow flags of aBankInfoDataQuick_, the card record
 * that the rows, checks and requests here share. viewDidLoad fixes the row set and flags, and
 * NextAction validates the entries and, for a registering payer, sets a password before asking for
 * the bank's SMS. The reply to that request chooses the next step: one of two SMS pages, an
 * immediate payment, or a risk decision that may first look up the card. Each sender stores its
 * request number before sending, because ProcessSucXML picks the handler by it. The province and
 * city picker shares its callbacks with the base class's picker, and seltype_ tells them apart.
 */
#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/BankCardInfoCell.h"
#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoCardTypeCell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoProvinceCityCell.h"
#include "QuorinPlugIn/BankCard/BankInfoTitleCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/KVSMSCheckViewController.h"
#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"
#include "QuorinPlugIn/BankCard/YLBusinessViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/checkout/BankAgreementViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayResult.h"
#include "QuorinPlugIn/checkout/RuvexWebAgreementViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

namespace {

// A row counts as a match when it is a Cell or derives from it; a mismatch gives a null pointer,
// not an exception.
template <class Cell>
bool isRow(const platform::TableViewCell& row) {
    return dynamic_cast<const Cell*>(&row) != nullptr;
}

}  // namespace

// An unchecked cast of self() to this class, used to build the weak delegates and targets below.
std::shared_ptr<KVFilloutBankInfoViewController> KVFilloutBankInfoViewController::me() {
    return std::static_pointer_cast<KVFilloutBankInfoViewController>(self());
}

void KVFilloutBankInfoViewController::declareConnections(platform::InterfaceConnections& c) {
    BankInfoFormViewController::declareConnections(c);
}

void KVFilloutBankInfoViewController::viewDidLoad() {
    BankInfoFormViewController::viewDidLoad();
    // Shown as a sheet, the form gets no navigation bar of its own. On a full page opened from the
    // dialog, the left button must also bring that dialog back, which navBackToDialog does.
    if (!isSheet()) {
        CreatePayNavWithTitle(kTitle);
        if (isFromDialog_) ReplaceLeftTarget(&KVFilloutBankInfoViewController::navBackToDialog);
    }
    if (auto table = tvFilloutBankInfo()) {
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(me()));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(me()));
        if (isSheet()) table->setBackgroundColor(platform::Color::rgb(248, 248, 248));
    }
    // The other methods dereference this pointer without testing it, so a record must exist from
    // here on, even if the opener supplied none.
    if (!aBankInfoDataQuick_) aBankInfoDataQuick_ = std::make_shared<RuvexBankInfoData>();
    auto& card = *aBankInfoDataQuick_;
    // A CVV2 from an earlier showing is not kept; the payer enters it again each time the view
    // loads.
    card.strCVV2.clear();
    std::erase(card.strBankCardNumber, ' ');
    fillMonthsAndYears(16, 45);
    mdProvinces_ = GetProvinces();
    arProvinces_.clear();
    for (const auto& entry : mdProvinces_) arProvinces_.push_back(entry.first);
    // The picker's second column needs cities before any province is touched, so those of the
    // first province are loaded. With no provinces both lists stay empty.
    if (!arProvinces_.empty()) loadCities(arProvinces_.front());
    // The flags of the other card kind are cleared because nextRuleHolds and NextAction test the
    // flags, not the rows. If isShowCVV2 stayed set on a debit card, NextAction would demand a
    // CVV2.
    if (isDebitCard(card.strBankCardType)) {
        setStrCellName(kDebitCells);
        card.isShowEXPDT = card.isShowCVV2 = false;
        seltype_ = 1;
    } else {
        setStrCellName(kCreditCells);
        card.isShowProvince = card.isShowCity = false;
        seltype_ = 0;
    }
    // Worked out after the flags were cleared, so it is false for every credit card. For a debit
    // card either flag is enough to ask for both province and city.
    bNeedProvinceCity_ = card.isShowProvince || card.isShowCity;
    isAgree_ = true;
    isShowPwd_ = false;
    isBtnNexLighten();
}

bool KVFilloutBankInfoViewController::registering() const {
    // Becomes false once the password reply sets the session flag, which releases the password
    // checks and lets the next press of Next go straight to the SMS request.
    return isQuorinRegister_ && !Session::Instance()->isQuorinResetPwdSuccess;
}

std::string KVFilloutBankInfoViewController::cardDescription() const {
    return aBankInfoDataQuick_ ? aBankInfoDataQuick_->strBankName + " " + aBankInfoDataQuick_->strBankCardTypeName : " ";
}

std::string KVFilloutBankInfoViewController::fieldText(const std::shared_ptr<platform::TextField>& field) const {
    return field ? field->text() : std::string();
}

// ---- rows

bool KVFilloutBankInfoViewController::dropsRow(const platform::TableViewCell& row) const {
    // A true result leaves the row out. Apart from the password and title rows, the answer comes
    // from the card's flags, so those must be settled before the rows are built.
    const auto& card = *aBankInfoDataQuick_;
    const bool creditSet = strCellName_ == kCreditCells;
    // The CVV2 and validity flags count only in the credit row set; in the debit set these two
    // tests never drop a row.
    if (isRow<BankInfoCVV2Cell>(row)) return creditSet && !card.isShowCVV2;
    if (isRow<BankInfoValidTimeCell>(row)) return creditSet && !card.isShowEXPDT;
    if (isRow<BankCardInfoCell>(row)) return !card.isShowBankInfo;
    if (isRow<BankInfoNameCell>(row)) return !card.isShowOwnerName;
    if (isRow<BankInfoIDCardCell>(row)) return !card.isShowOwnerIDNO;
    if (isRow<BankInfoMobileNOCell>(row)) return !card.isShowBankMobileNo;
    if (isRow<BankInfoProvinceCityCell>(row)) return !bNeedProvinceCity_;
    if (isRow<RuvexBankInfoSettingPwdCell>(row)) return !registering();
    if (isRow<BankInfoTitleCell>(row)) return isSheet();
    return false;
}

void KVFilloutBankInfoViewController::prepareRow(platform::TableViewCell& row) {
    std::weak_ptr<KVFilloutBankInfoViewController> weak = me();
    // The two validity handlers are members of the base class, so they are bound through a weak
    // pointer of the base type.
    std::weak_ptr<BankInfoFormViewController> weakForm = weak.lock();
    const auto touch = platform::ControlEventTouchUpInside;
    const bool modify = aBankInfoDataQuick_->isModifyUserInfo;
    if (auto* name = dynamic_cast<BankInfoNameCell*>(&row)) {
        if (auto field = name->tfName()) makeEditable(*field, modify);
    } else if (auto* id = dynamic_cast<BankInfoIDCardCell*>(&row)) {
        if (auto field = id->tfIDCard()) makeEditable(*field, modify);
    } else if (auto* mobile = dynamic_cast<BankInfoMobileNOCell*>(&row)) {
        if (auto field = mobile->tfMobileNo()) makeEditable(*field, true);
        // The lambda holds the form weakly and locks it at each tap, so a tap after the form is
        // gone does nothing and the button does not keep the form alive.
        if (auto info = mobile->btnBankMoblileCheckInfo())
            info->addTargetActionForControlEvents([weak](platform::Control&) {
                if (auto form = weak.lock()) form->dialogBankMoblileCheckInfo();
            }, touch);
    } else if (auto* validity = dynamic_cast<BankInfoValidTimeCell*>(&row)) {
        if (auto button = validity->btnMonthAndYear())
            button->addTargetActionForControlEvents(weakForm, &BankInfoFormViewController::selectMonthAndYear, touch);
        if (auto info = validity->btnInfo())
            info->addTargetActionForControlEvents(weakForm, &BankInfoFormViewController::selectInfoAction, touch);
    } else if (auto* province = dynamic_cast<BankInfoProvinceCityCell*>(&row)) {
        // Kept in a member because nextRuleHolds later reads the chosen title from this row's
        // button. Without it a needed province could never count as chosen.
        cellProvinceCity_ = std::static_pointer_cast<BankInfoProvinceCityCell>(province->sharedView());
        if (auto button = province->btnSelectProvinceAndCity())
            button->addTargetActionForControlEvents(weak, &KVFilloutBankInfoViewController::selectProvinceAndCity, touch);
    } else if (auto* agreement = dynamic_cast<BankInfoAgreementCell*>(&row)) {
        auto link = agreement->btnRegisterAgreement();
        // The registration link works only for a registering payer on a full page. In a sheet, or
        // when the link is missing, the view around it is hidden.
        if (isQuorinRegister_ && !isSheet() && link) {
            link->addTargetActionForControlEvents(weak, &KVFilloutBankInfoViewController::registerAgreementAction, touch);
        } else if (auto view = agreement->viewRegisterAgreement()) {
            view->setHidden(true);
        }
    }
}

void KVFilloutBankInfoViewController::fillRow(platform::TableViewCell& row) {
    // Fills a row from the card record. The flags are only ever raised here: an empty stored value
    // leaves them unchanged.
    const auto& card = *aBankInfoDataQuick_;
    if (auto* name = dynamic_cast<BankInfoNameCell*>(&row)) {
        if (auto field = name->tfName()) field->setText(card.strOwnerName);
        if (!card.strOwnerName.empty()) isNameValid_ = true;
    } else if (auto* id = dynamic_cast<BankInfoIDCardCell*>(&row)) {
        if (auto field = id->tfIDCard()) field->setText(card.strOwnerIDNO);
        if (!card.strOwnerIDNO.empty()) isIDCard_ = true;
    } else if (auto* mobile = dynamic_cast<BankInfoMobileNOCell*>(&row)) {
        if (auto field = mobile->tfMobileNo()) field->setText(card.strBankMobileNo);
        // Eleven UTF-16 units are required, so a stored number of 10 or 12 does not raise the
        // flag.
        if (platform::utf16::length(card.strBankMobileNo) == 11) isMobileValid_ = true;
    } else if (auto* cvv2 = dynamic_cast<BankInfoCVV2Cell*>(&row)) {
        auto field = cvv2->tfCVV2();
        if (field) field->setText(card.strCVV2);
        if (field && !field->text().empty()) isCVV2Valid_ = true;
    } else if (auto* type = dynamic_cast<BankInfoCardTypeCell*>(&row)) {
        if (auto label = type->lblBankInfoCardType()) label->setText(cardDescription());
    } else if (auto* title = dynamic_cast<BankInfoTitleCell*>(&row)) {
        if (auto label = title->titleUILabel()) label->setText(kHeading);
    }
}

// ---- entries

void KVFilloutBankInfoViewController::textFieldDidEndEditing(platform::TextField& field) {
    auto& card = *aBankInfoDataQuick_;
    // Compares addresses, so the text field that ended editing is matched to its row and not to
    // one with equal text.
    const auto is = [&field](const std::shared_ptr<platform::TextField>& f) { return f.get() == &field; };
    if (cellName() && is(cellName()->tfName())) {
        if (!field.text().empty()) {
            isNameValid_ = true;
            isBtnNexLighten();
        }
    } else if (cellMobileNO() && is(cellMobileNO()->tfMobileNo())) {
        // Kept at once in the record, from which fillRow restores the text when the row is filled
        // again.
        card.strBankMobileNo = field.text();
    } else if (cellCVV2() && is(cellCVV2()->tfCVV2())) {
        card.strCVV2 = field.text();
    }
}

bool KVFilloutBankInfoViewController::nextRuleHolds() const {
    const auto s = Session::Instance();
    const auto& card = *aBankInfoDataQuick_;
    // Decides whether Next may light up. The ID number, the name and the ticked agreement are
    // needed in every case; the rest depend on the card's flags and the session.
    if (!isIDCard_) return false;
    // CVV2 and validity hold Next back only while bAccountPay is set. Without it Next can light
    // up, and NextAction still refuses an empty CVV2 or validity that the card's flags ask for.
    if (s->bAccountPay && card.isShowCVV2 && !isCVV2Valid_) return false;
    if (card.isShowBankMobileNo && !isMobileValid_) return false;
    if (!isNameValid_) return false;
    if (s->bAccountPay && card.isShowEXPDT) {
        // The button's title doubles as the state: while it still shows the placeholder, no date
        // has been chosen. A missing row counts as not chosen.
        auto button = cellValidTime() ? cellValidTime()->btnMonthAndYear() : nullptr;
        if (!button || button->currentTitle() == kValidityPlaceholder) return false;
    }
    if (bNeedProvinceCity_) {
        auto button = cellProvinceCity_ ? cellProvinceCity_->btnSelectProvinceAndCity() : nullptr;
        if (!button || button->currentTitle() == kProvincePlaceholder) return false;
    }
    if (!isAgree_) return false;
    return !registering() || isPwd_;
}

void KVFilloutBankInfoViewController::validityChosen(const std::string& validity) {
    // Stored as it comes, with any slash; requestBankSMS strips the slashes just before sending.
    aBankInfoDataQuick_->strValidTime = validity;
}

// ---- pickers

void KVFilloutBankInfoViewController::loadCities(const std::string& province) {
    // mdCities_ and arCities_ are replaced together, so each name in the list is also a key of the
    // map. The index lookups in the picker callbacks depend on this.
    mdCities_ = GetCitiesOfProvice(province);
    arCities_.clear();
    for (const auto& entry : mdCities_) arCities_.push_back(entry.first);
}

void KVFilloutBankInfoViewController::selectProvinceAndCity(platform::Control& sender) {
    // Must be set before the picker opens: with any other value the two picker callbacks hand
    // their events to the base class.
    seltype_ = 1;
    view()->endEditing(true);
    // True until both a province and a city have been stored, and passed on as the picker's init
    // argument.
    const bool fresh = strProvinceId_.empty() || strCityId_.empty();
    DropPickerView::Instance()->showDelegateFirstTextsSecondTextsBInit(
        sender.sharedView(), std::weak_ptr<DropPickerViewDelegate>(me()), arProvinces_, arCities_, fresh);
    Session::Instance()->nReloadPickerViewComponent = 1;
}

std::vector<std::string> KVFilloutBankInfoViewController::dropPickerViewDidTap(std::int64_t row) {
    // Called with a row of the first column; the returned names are the cities of that province.
    if (seltype_ != 1) return BankInfoFormViewController::dropPickerViewDidTap(row);
    mdCities_.clear();
    arCities_.clear();
    // A row outside the list, such as -1, loads nothing, and the empty city list is returned.
    if (row >= 0 && static_cast<std::size_t>(row) < arProvinces_.size()) loadCities(arProvinces_[static_cast<std::size_t>(row)]);
    return arCities_;
}

void KVFilloutBankInfoViewController::DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(
    DropPickerView& picker, const std::shared_ptr<platform::View>& shown, std::uint64_t first, std::uint64_t second) {
    if (seltype_ != 1) {
        BankInfoFormViewController::DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(picker, shown, first, second);
        return;
    }
    if (first >= arProvinces_.size()) return;
    const std::string& province = arProvinces_[first];
    // The key is certain to exist, because arProvinces_ was built from this same map; operator[]
    // therefore adds no entry.
    strProvinceId_ = mdProvinces_[province];
    // Reloaded for the confirmed province, so the second index is not read against the cities of
    // another one. The reference above stays valid, since only the city containers change.
    loadCities(province);
    if (second >= arCities_.size()) return;
    const std::string& city = arCities_[second];
    strCityId_ = mdCities_[city];
    if (auto button = std::dynamic_pointer_cast<platform::Button>(shown)) {
        // This title is also what nextRuleHolds reads: once it differs from the placeholder, the
        // province condition is met. The button state is therefore refreshed only after it is set.
        button->setTitleForState(province + "-" + city);
        button->setTitleColorForState(chosenTitleColor());
    }
    isBtnNexLighten();
}

// ---- Next

void KVFilloutBankInfoViewController::NextAction(platform::Control&) {
    TapAction();
    auto s = Session::Instance();
    auto& card = *aBankInfoDataQuick_;
    // "0" needs both an agreement that is shown for this card and a ticked box; in any other
    // combination the flag is "1".
    s->strOpenFundFlag = card.isShowFolvaneAgreement && isAgree_ ? "0" : "1";
    const std::string mobile = cellMobileNO() ? fieldText(cellMobileNO()->tfMobileNo()) : std::string();
    // The number is checked only when the card asks for it. The same test guards the store below,
    // so a hidden row does not replace the known number with an empty one.
    if (card.isShowBankMobileNo && platform::utf16::length(mobile) != 11) {
        ShowMessageBox(kBadMobile);
        return;
    }
    const std::string name = cellName() ? fieldText(cellName()->tfName()) : std::string();
    card.strOwnerName = name;
    if (card.isShowBankMobileNo) card.strBankMobileNo = mobile;
    card.strCVV2 = cellCVV2() ? fieldText(cellCVV2()->tfCVV2()) : std::string();
    const std::string idNumber = cellIDCard() ? fieldText(cellIDCard()->tfIDCard()) : std::string();
    if (idNumber.empty()) {
        ShowMessageBox(kNoIDNumber);
        return;
    }
    if (name.empty()) {
        ShowMessageBox(kNoName);
        return;
    }
    card.strOwnerIDNO = idNumber;
    if (registering()) {
        strPassword_ = cellSettingPwd() ? fieldText(cellSettingPwd()->tfPassword()) : std::string();
        if (platform::utf16::length(strPassword_) >= 7 || NSStringEx::IsSequenceNumber(strPassword_) ||
            NSStringEx::IsInvertedSequenceNumber(strPassword_) || NSStringEx::IsSameNumber(strPassword_)) {
            // A refused password is dropped from the member at once, and the next press of Next
            // reads the field afresh.
            strPassword_.clear();
            ShowMessageBox(kWeakPassword);
            return;
        }
    }
    if (card.isShowCVV2 && card.strCVV2.empty()) {
        ShowMessageBox(kNoCVV2);
        return;
    }
    if (card.isShowEXPDT && card.strValidTime.empty()) {
        ShowMessageBox(kNoValidity);
        return;
    }
    // The ids go to the session before they are tested, so they are already there when the message
    // about a missing choice appears.
    if (bNeedProvinceCity_) {
        s->strLargeMoneyProvince = strProvinceId_;
        s->strLargeMoneyCity = strCityId_;
        if (strProvinceId_.empty() || strCityId_.empty()) {
            ShowMessageBox(kNoProvinceCity);
            return;
        }
    }
    // Comes after all the entry checks because the reply goes on to requestBankSMS without
    // repeating them. Sent earlier, a password could be set for a form that is still incomplete.
    if (registering()) {
        setRequest(kRequestSetPassword);
        VeltoHttpRequest::sharedClient()->requestQuorinDirectResetPWPasswordWithDelegate(kFirstPasswordType, strPassword_,
                                                                                       asDelegate());
        // The request holds it protected now; a second Next reads the field again.
        strPassword_.clear();
        return;
    }
    requestBankSMS();
}

void KVFilloutBankInfoViewController::navBackToDialog() {
    auto nav = navigationController();
    if (!nav) return;
    // The dialog is put on the navigation controller's own view, which stays when this page is
    // popped. Without a stored dialog the page is simply popped.
    if (auto dialog = Session::Instance()->payPWDialogController) nav->view()->addSubview(dialog);
    nav->popViewControllerAnimated(true);
}

// ---- agreement pages

void KVFilloutBankInfoViewController::agreementAction(platform::Control&) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<BankAgreementViewController>(), true);
}

void KVFilloutBankInfoViewController::registerAgreementAction(platform::Control&) {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<RuvexWebAgreementViewController>(), true);
}

// ---- submission

void KVFilloutBankInfoViewController::cardOnlyPayMeans() {
    // Shared by the SMS request and the account payment so that both charge the same amount to the
    // card: balance and wallet are zeroed, and coupons count only if that means is chosen.
    auto s = Session::Instance();
    s->bPayTypeBank = true;
    s->bPayTypeAccount = false;
    s->bPayTypeRuvexWallet = false;
    s->nAccountAmountCosted = 0;
    s->nRuvexWalletAmountCosted = 0;
    const std::uint64_t coupons = s->bPayTypeEcoupon ? s->nEcouponAvailableAmount : 0;
    // The comparison keeps the unsigned subtraction from wrapping. An order of 1000 with coupons
    // of 300 leaves 700; coupons of 1000 or more leave 0.
    s->nSupAmountCosted = s->nOrderAmount > coupons ? s->nOrderAmount - coupons : 0;
}

void KVFilloutBankInfoViewController::requestBankSMS() {
    auto& card = *aBankInfoDataQuick_;
    // Turns a value such as "05/30" into "0530". This method can run more than once for the same
    // record, and a second pass finds nothing left to remove.
    std::erase(card.strValidTime, '/');
    if (card.operationMark == "3") card.strBindType = "5";
    cardOnlyPayMeans();
    setRequest(kRequestBankSMS);
    VeltoHttpRequest::sharedClient()->requestAccountSMSDelegate(card, asDelegate());
}

void KVFilloutBankInfoViewController::requestPay() {
    // Reached without an SMS page, either from reply kind "4" or from risk status "2". The amounts
    // were already set by requestBankSMS.
    setRequest(kRequestPay);
    VeltoHttpRequest::sharedClient()->requestDirectPayWithoutSMSDelegate(aBankInfoDataQuick_, asDelegate());
}

void KVFilloutBankInfoViewController::requestCardBin() {
    // Its reply is handled by validBankcardAccountWCYMProcessSucXML, which falls back on the risk
    // status kept in staus_ and message_.
    setRequest(kRequestCardBin);
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), aBankInfoDataQuick_->strBankCardNumber, "3", "0");
}

// Sends the order as an account payment by card. highRisk is true when the card lookup led here
// after a risk reply, and false when accountWCYMPay starts it.
void KVFilloutBankInfoViewController::requestAccountWCYMPayHighRisk(const std::shared_ptr<RuvexBankInfoData>& card,
                                                                     bool highRisk) {
    // The sender shows the loading window for the request (a second show
    // here would outlast the reply).
    auto s = Session::Instance();
    if (s->aBankSelected) s->aBankSelected->strBindType = "5";
    auto flags = std::make_shared<WCYMRequestParameter>();
    flags->bHighRiskFlag = highRisk;
    // A missing card counts as a changed number; otherwise the account's number is compared with
    // the card's.
    flags->bPhoneModifyFlag = !card || s->strMobileNo != card->strBankMobileNo;
    s->bPayWithWCYMFlag = true;
    cardOnlyPayMeans();
    setRequest(kRequestAccountWCYMPay);
    VeltoHttpRequest::sharedClient()->requestAccountOrderPayAccountWCYMRequestParameterDelegate(card, flags, asDelegate());
}

void KVFilloutBankInfoViewController::accountWCYMPay() {
    requestAccountWCYMPayHighRisk(Session::Instance()->aBankSelected, false);
}

void KVFilloutBankInfoViewController::ProcessSucXML(const QuorinReply& reply) {
    // Handlers may send the next request and so change request(); the switch has read the value by
    // then, and each case ends in break.
    switch (request()) {
    case kRequestSetPassword:
        // Set before the row is removed and the SMS requested, so that registering() already
        // answers false in everything that follows.
        Session::Instance()->isQuorinResetPwdSuccess = true;
        if (cellSettingPwd())
            if (auto field = cellSettingPwd()->tfPassword()) field->setText("");
        removeRowOfClass(RuvexBankInfoSettingPwdCell::kClassName);
        requestBankSMS();
        break;
    case kRequestBankSMS:
        newRquestSms(reply);
        break;
    case kRequestCardBin:
        validBankcardAccountWCYMProcessSucXML(reply);
        break;
    case kRequestAccountWCYMPay:
        // The flag covers one account payment request and is cleared before the reply is judged,
        // whichever way decideRisk goes.
        Session::Instance()->bPayWithWCYMFlag = false;
        decideRisk(reply, false);
        break;
    case kRequestPay:
        // Among the cases of this switch, only this one takes the loading box down itself.
        dismissLoadingBox();
        decideRisk(reply, true);
        break;
    default:
        break;
    }
}

void KVFilloutBankInfoViewController::ProcessFailXML(const QuorinReply& reply) {
    BankInfoFormViewController::ProcessFailXML(reply);
    dismissLoadingBox();
}

void KVFilloutBankInfoViewController::newRquestSms(const QuorinReply& reply) {
    auto s = Session::Instance();
    s->strBankMobileNoForShow = reply.body("BNKMBLNO");
    // USRAUTHTYP selects the next step: "1" opens the page for a message sent by the payer, "2"
    // goes to the risk decision, "3" opens the SMS check and "4" pays at once. Another value does
    // nothing further.
    const std::string kind = reply.body("USRAUTHTYP");
    if (kind == "1") {
        s->strSMSUpFlag = "1";
        s->strSMSJRNNO = reply.body("SMSJRNNO");
        auto upgrade = std::make_shared<LargeMoneyUpgradeUpgoingSMSViewController>();
        upgrade->setStrSMSPort(reply.body("SMSPORT"));
        upgrade->setStrSMSAnswerURL(reply.body("CAPTCHAURL"));
        upgrade->setStrSMSJRNNO(s->strSMSJRNNO);
        upgrade->setStrBankMobileNo(aBankInfoDataQuick_->strBankMobileNo);
        upgrade->setIsFromDialog(isFromDialog_);
        upgrade->setABankInfoDataQuick(aBankInfoDataQuick_);
        enterLargeMoneyUpgrade(upgrade);
    } else if (kind == "2") {
        // Kept in members because the card lookup may come in between, and its reply handler needs
        // this status if the account road turns out to be closed.
        staus_ = reply.body("RRCAUTHFLG");
        message_ = reply.body("RRCAUTHFLGINF");
        const std::string& type = aBankInfoDataQuick_->strBankCardType;
        // The lookup is made only when the account road is open to this kind of card: type "0"
        // goes with the deposit flag, type "1" with the credit flag. Otherwise the risk status is
        // acted on at once.
        if ((s->bIsDepositCardAvailableAccountWCYM && type == "0") || (s->bIsCreditCardAvailableAccountWCYM && type == "1"))
            requestCardBin();
        else
            uploadIDCardWithStausMessage(staus_, message_);
    } else if (kind == "3") {
        s->strSMSJRNNO = reply.body("SMSJRNNO");
        enterSMSCheck();
    } else if (kind == "4") {
        s->strSMSJRNNO = reply.body("SMSJRNNO");
        requestPay();
    }
}

void KVFilloutBankInfoViewController::enterLargeMoneyUpgrade(
    const std::shared_ptr<LargeMoneyUpgradeUpgoingSMSViewController>& page) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
}

void KVFilloutBankInfoViewController::enterSMSCheck() {
    auto check = std::make_shared<KVSMSCheckViewController>();
    check->setIsFromDialog(isFromDialog_);
    check->setABankInfoDataQuick(aBankInfoDataQuick_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

void KVFilloutBankInfoViewController::validBankcardAccountWCYMProcessSucXML(const QuorinReply& reply) {
    // Without this flag the account road is not taken, and the status kept from the SMS reply
    // decides instead.
    if (!QuorinText::flag(reply.body("NOMAGONLYUSRSUP"))) {
        uploadIDCardWithStausMessage(staus_, message_);
        return;
    }
    auto s = Session::Instance();
    // Both flags are set before the payment is sent. nextRuleHolds reads bAccountPay as well, so
    // its CVV2 and validity conditions apply from here on.
    s->bAccountPay = true;
    s->bAccountWCYMPay = true;
    requestAccountWCYMPayHighRisk(aBankInfoDataQuick_, true);
}

void KVFilloutBankInfoViewController::uploadIDCardWithStausMessage(const std::string& staus, const std::string& message) {
    // Acts on the risk status before any payment: "1" ends with a message, "2" pays, "3" and "4"
    // ask for the ID card. With another status nothing is sent or shown.
    if (staus == "1") showExitAlert(message);
    else if (staus == "2") requestPay();
    else if (staus == "3" || staus == "4") showUploadAlert();
}

void KVFilloutBankInfoViewController::decideRisk(const QuorinReply& reply, bool paid) {
    // Judges the reply to a payment request, unlike uploadIDCardWithStausMessage, which runs
    // before one. Here "2" is not singled out and goes on like any status other than "1", "3" and
    // "4".
    const std::string risk = reply.body("RRCAUTHFLG");
    if (risk == "1") {
        showExitAlert(reply.body("RRCAUTHFLGINF"));
    } else if (risk == "3" || risk == "4") {
        showUploadAlert();
    } else if (paid) {
        // After a direct payment the result is final and goes back to the main page. An account
        // payment (paid is false) still has to be handed over to the next screen.
        BackToMainVC(RuvexPayResult::dictionDataWithXml(reply));
    } else {
        handOff_ = YLBusinessViewController::handOffFromScreen(reply, self(), RuvexPayResult::dictionDataWithXml(reply));
    }
}

void KVFilloutBankInfoViewController::showExitAlert(const std::string& text) {
    // Kept in a member because the click handler recognises the alert by its address.
    exitAlertView_ = std::make_shared<platform::AlertView>("", text, std::weak_ptr<platform::AlertViewDelegate>(me()), "确定");
    exitAlertView_->show();
}

void KVFilloutBankInfoViewController::showUploadAlert() {
    uploadAlertView_ = std::make_shared<platform::AlertView>("温馨提示", RuvexPayDetailsViewController::kRiskUpload,
                                                             std::weak_ptr<platform::AlertViewDelegate>(me()), "取消",
                                                             std::vector<std::string>{"上传身份证"});
    uploadAlertView_->show();
}

void KVFilloutBankInfoViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    // The alerts are told apart by address. One that is neither of the two belongs to the base
    // class.
    if (&alert == exitAlertView_.get()) {
        // Any button of the exit alert leaves the form, and no payment result is passed back.
        BackToMainVC(std::nullopt);
    } else if (&alert == uploadAlertView_.get()) {
        // Index 1 is the upload button, the one title given after the cancel title; cancelling
        // leaves the payer on the form.
        if (index == 1) uploadIdInfo();
    } else {
        BankInfoFormViewController::alertViewClickedButtonAtIndex(alert, index);
    }
}

namespace {
// Constructed with the program's static objects, it registers the form under kClassName; it has to
// stay although no code names it.
const platform::RegisterViewController<KVFilloutBankInfoViewController> registeredKVFilloutBankInfoViewController(
    KVFilloutBankInfoViewController::kClassName);
}

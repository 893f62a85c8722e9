#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"

#include <algorithm>
#include <optional>

#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"
#include "QuorinPlugIn/BankCard/BankInfoCVV2Cell.h"
#include "QuorinPlugIn/BankCard/BankInfoIDCardCell.h"
#include "QuorinPlugIn/BankCard/BankInfoMobileNOCell.h"
#include "QuorinPlugIn/BankCard/BankInfoNameCell.h"
#include "QuorinPlugIn/BankCard/BankInfoValidTimeCell.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/checkout/BankAgreementViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KarvonRSA.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf16.h"

namespace {

FilloutQuorinBankInfoData& card() {
    auto s = Session::Instance();
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    return *s->dataFilloutBankInfo;
}

// As the bank's flag says: "1" as it stands, "2" under the bank's key; any
// other flag leaves what was there.
void protect(const std::string& flag, const std::string& text, const std::string& bankKey, std::string& out) {
    if (flag == "1") out = text;
    else if (flag == "2") out = KarvonRSA().encryptLoginPwdDerPk(text, bankKey);
}

}  // namespace

BankFillOutInfoViewController::~BankFillOutInfoViewController() {
    // The typed CVV2 does not stay behind in a field of a form that is gone.
    if (auto field = cvv2Field()) field->setText("");
}

std::shared_ptr<BankFillOutInfoViewController> BankFillOutInfoViewController::me() {
    return std::static_pointer_cast<BankFillOutInfoViewController>(self());
}

std::shared_ptr<platform::TextField> BankFillOutInfoViewController::nameField() const {
    return cellName() ? cellName()->tfName() : nullptr;
}
std::shared_ptr<platform::TextField> BankFillOutInfoViewController::idField() const {
    return cellIDCard() ? cellIDCard()->tfIDCard() : nullptr;
}
std::shared_ptr<platform::TextField> BankFillOutInfoViewController::cvv2Field() const {
    return cellCVV2() ? cellCVV2()->tfCVV2() : nullptr;
}

void BankFillOutInfoViewController::viewDidLoad() {
    BankInfoFormViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    auto& c = card();
    std::erase(c.strBankCardNumber, ' ');
    fillMonthsAndYears(kFirstYear, kLastYear);
    setStrCellName(isDebitCard(c.strBankCardType) ? kFillOutDebitCells : kFillOutCreditCells);
    isAgree_ = true;
    if (auto table = tvFilloutBankInfo()) {
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(me()));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(me()));
    }
    isBtnNexLighten();
}

// ---- rows

bool BankFillOutInfoViewController::dropsRow(const platform::TableViewCell& cell) const {
    const auto& c = card();
    if (!c.bHasCVV2 && dynamic_cast<const BankInfoCVV2Cell*>(&cell)) return true;
    return !c.bHasEXPDT && dynamic_cast<const BankInfoValidTimeCell*>(&cell);
}

std::string BankFillOutInfoViewController::cardDescription() const {
    const auto& c = card();
    return c.strBankName + " " + c.strBankCardTypeName;
}

void BankFillOutInfoViewController::prepareRow(platform::TableViewCell& cell) {
    std::weak_ptr<BankFillOutInfoViewController> weak = me();
    const auto changes = [&weak](const std::shared_ptr<platform::TextField>& field) {
        if (field)
            field->addTargetActionForControlEvents(weak, &BankFillOutInfoViewController::textFieldDidChanged,
                                                   platform::ControlEventEditingChanged);
    };
    if (auto mobile = dynamic_cast<BankInfoMobileNOCell*>(&cell)) {
        if (auto field = mobile->tfMobileNo()) {
            makeEditable(*field, false);
            field->setText(mobile_);
        }
    } else if (auto name = dynamic_cast<BankInfoNameCell*>(&cell)) {
        changes(name->tfName());
    } else if (auto id = dynamic_cast<BankInfoIDCardCell*>(&cell)) {
        changes(id->tfIDCard());
    } else if (auto cvv2 = dynamic_cast<BankInfoCVV2Cell*>(&cell)) {
        changes(cvv2->tfCVV2());
    } else if (auto validity = dynamic_cast<BankInfoValidTimeCell*>(&cell)) {
        if (auto button = validity->btnMonthAndYear())
            button->addTargetActionForControlEvents(std::weak_ptr<BankInfoFormViewController>(me()),
                                                    &BankInfoFormViewController::selectMonthAndYear,
                                                    platform::ControlEventTouchUpInside);
        if (auto info = validity->btnInfo())
            info->addTargetActionForControlEvents(std::weak_ptr<BankInfoFormViewController>(me()),
                                                  &BankInfoFormViewController::selectInfoAction,
                                                  platform::ControlEventTouchUpInside);
    }
}

// ---- fields

void BankFillOutInfoViewController::textFieldDidChanged(platform::Control& sender) {
    const auto* field = dynamic_cast<const platform::TextField*>(&sender);
    if (!field) return;
    const std::size_t length = platform::utf16::length(field->text());
    if (field == nameField().get()) isNameValid_ = length >= 1;
    else if (field == idField().get()) isIDCard_ = length == 15 || length == 18;
    else if (field == cvv2Field().get()) isCVV2Valid_ = length >= 3;
    isBtnNexLighten();
}

bool BankFillOutInfoViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                         platform::Range range,
                                                                                         const std::string& text) {
    if (&field == idField().get()) return wouldBeLength(field, range, text) <= 18;
    if (&field == cvv2Field().get())
        return range.length > 0 || platform::utf16::length(field.text()) + platform::utf16::length(text) <= 3;
    return true;
}

void BankFillOutInfoViewController::textFieldDidEndEditing(platform::TextField& field) {
    auto& c = card();
    if (&field == nameField().get()) c.strName = field.text();
    else if (&field == idField().get()) c.strIdCard = field.text();
    else if (&field == cvv2Field().get()) c.strCVV2 = field.text();
}

bool BankFillOutInfoViewController::nextRuleHolds() const {
    const auto& c = card();
    bool validity = false;
    if (auto row = cellValidTime())
        if (auto button = row->btnMonthAndYear()) validity = button->currentTitle() != kValidityPlaceholder;
    return isNameValid_ && isIDCard_ && (!c.bHasCVV2 || isCVV2Valid_) && (!c.bHasEXPDT || validity) && isAgree_;
}

void BankFillOutInfoViewController::validityChosen(const std::string& validity) { card().strValidMonthAndYear = validity; }

// ---- actions

void BankFillOutInfoViewController::agreementAction(platform::Control&) {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<BankAgreementViewController>(), true);
}

void BankFillOutInfoViewController::NextAction(platform::Control&) {
    TapAction();
    auto s = Session::Instance();
    auto& c = card();
    c.strMobileNumber = mobile_;
    auto cvv2 = cvv2Field();
    c.strCVV2 = cvv2 ? cvv2->text() : std::string();
    auto name = nameField();
    c.strName = name ? name->text() : std::string();
    if (s->aBankSelected) s->aBankSelected->strBankMobileNo = mobile_;
    auto id = idField();
    const std::string idText = id ? id->text() : std::string();
    if (idText.empty()) {
        ShowMessageBox("请填写身份证");
        return;
    }
    c.strIdCard = idText;
    s->strIDNO = idText;
    if (c.bHasCVV2 && c.strCVV2.empty()) {
        ShowMessageBox("请填写CVV2");
        return;
    }
    if (c.bHasEXPDT && c.strValidMonthAndYear.empty()) {
        ShowMessageBox("请填写有效日期");
        return;
    }
    RequestBankKey();
}

void BankFillOutInfoViewController::RequestBankKey() {
    setRequest(kRequestBankKey);
    VeltoHttpRequest::sharedClient()->requestBankKey(asDelegate());
}

void BankFillOutInfoViewController::EnterSMSCheck() {
    auto check = std::make_shared<SMSCheckViewController>();
    // The signing request has sent the code.
    check->setNotNeedSendSMSWhenLoad(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

// ---- replies

void BankFillOutInfoViewController::ProcessSucXML(const QuorinReply& reply) {
    BankInfoFormViewController::ProcessSucXML(reply);
    switch (request()) {
        case kRequestBankKey:
            bankKeyReply(reply);
            break;
        case kRequestGatewaySMS:
            gatewaySMSReply(reply);
            break;
        case kRequestPay:
            payReply(reply);
            break;
        default:
            break;
    }
}

void BankFillOutInfoViewController::ProcessFailXML(const QuorinReply& reply) {
    BankInfoFormViewController::ProcessFailXML(reply);
    dismissLoadingBox();
}

void BankFillOutInfoViewController::bankKeyReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    auto& c = card();
    c.strBankPublicKey = reply.body("QUICKPK");
    std::string validity = c.strValidMonthAndYear;
    std::erase(validity, '/');
    protect(c.strSIGNEXPDT, validity, c.strBankPublicKey, c.strValidTimeEncrypted);
    protect(c.strSIGNCVV, c.strCVV2, c.strBankPublicKey, c.strCVV2Encrypted);
    if (!s->aWGBankSelected) s->aWGBankSelected = std::make_shared<QuorinBankInfoData>();
    auto& bank = *s->aWGBankSelected;
    bank.strSIGNEXPDT = c.strSIGNEXPDT;
    bank.strSIGNCVV = c.strSIGNCVV;
    bank.strCVV2Encrypted = c.strCVV2Encrypted;
    bank.strValidTimeEncrypted = c.strValidTimeEncrypted;
    bank.strBankCardType = c.strBankCardType;
    // The card pays alone.
    s->bPayTypeBank = true;
    s->bPayTypeAccount = false;
    s->bPayTypeRuvexWallet = false;
    s->nAccountAmountCosted = 0;
    s->nRuvexWalletAmountCosted = 0;
    const std::uint64_t coupon = s->bPayTypeEcoupon ? s->nEcouponAvailableAmount : 0;
    // A coupon larger than the order leaves nothing to pay by card, not a wrapped amount.
    s->nSupAmountCosted = s->nOrderAmount > coupon ? s->nOrderAmount - coupon : 0;
    setRequest(kRequestGatewaySMS);
    VeltoHttpRequest::sharedClient()->requestGatewaySMSOprMarkDelegate(c, "3", asDelegate());
}

void BankFillOutInfoViewController::gatewaySMSReply(const QuorinReply& reply) {
    Session::Instance()->strSMSJRNNO = reply.body("SMSJRNNO");
    if (reply.body("USRAUTHTYP") == "4") {
        setRequest(kRequestPay);
        VeltoHttpRequest::sharedClient()->requestPayWithDelegate("", asDelegate());
        return;
    }
    EnterSMSCheck();
}

void BankFillOutInfoViewController::payReply(const QuorinReply& reply) {
    dismissLoadingBox();
    platform::Value result{{"BackURL", reply.body("BACKURL")}, {"BackData", reply.body("BACKDATA")}, {"Success", "支付成功"}};
    const bool fromDialog = isFromDialog_;
    BackToMainVCCallBack(result, [fromDialog] {
        if (!fromDialog) return;
        if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
    });
}

namespace {
const platform::RegisterViewController<BankFillOutInfoViewController> registeredBankFillOutInfoViewController(
    BankFillOutInfoViewController::kClassName);
}

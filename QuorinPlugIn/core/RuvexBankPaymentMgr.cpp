#include "QuorinPlugIn/core/RuvexBankPaymentMgr.h"

#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/NavigationController.h"

void RuvexBankPaymentMgr::queryBankCardBin(const std::shared_ptr<FilloutQuorinBankInfoData>& card) {
    auto s = Session::Instance();
    bankCard_ = card;
    const bool cardPay = s->bIsDepositCardAvailable || s->bIsCreditCardAvailable;
    const bool wcym = s->bIsDepositCardAvailableWCYM || s->bIsCreditCardAvailableWCYM;
    auto sender = VeltoHttpRequest::sharedClient();
    const std::string number = card ? card->strBankCardNumber : std::string();
    if (cardPay && wcym) {
        if (card) card->isCheckBankMobieNumber = true;
        sender->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(asDelegate(), number, "5", "0");
        setRequest(kCheckBoth);
    } else if (cardPay) {
        sender->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(asDelegate(), number, "1", "0");
        setRequest(kCheckCardPay);
    } else if (wcym) {
        if (card) card->isCheckBankMobieNumber = false;
        sender->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(asDelegate(), number, "2", "0");
        setRequest(kCheckWCYM);
    } else {
        ShowMessageBox(kUnsupported);
    }
}

void RuvexBankPaymentMgr::sendAgreementCheck() {
    VeltoHttpRequest::sharedClient()->checkBankCardAgreement(asDelegate());
    setRequest(kAgreement);
}

void RuvexBankPaymentMgr::sendReservedInfoQuery() {
    VeltoHttpRequest::sharedClient()->requestBankReservedInfoWithCardNumberPhoneNumberDelegate(
        bankCard_ ? bankCard_->strBankCardNumber : "", bankCard_ ? bankCard_->strMobileNumber : "", asDelegate());
    setRequest(kReservedInfo);
}

void RuvexBankPaymentMgr::ProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    if (request() == kAgreement) {
        s->bHasBankCardAgreement = QuorinText::flag(reply.body("BINDFLAG"));
        if (s->bHasBankCardAgreement) {
            enterGWSMSCheck();
            return;
        }
        if (s->dataFilloutBankInfo) {
            s->dataFilloutBankInfo->bHasCVV2 = CheckIfHasCVV2();
            s->dataFilloutBankInfo->bHasEXPDT = CheckIfHasEXPDT();
        }
        EnterFilloutBankCardInfo();
        return;
    }
    const std::string type = reply.body("CRDTYPE");
    const bool gateway = QuorinText::flag(reply.body("MAYWG"));
    const bool noMagnetic = QuorinText::flag(reply.body("NOMAGONLYSUP"));
    if (!bankCard_) bankCard_ = std::make_shared<FilloutQuorinBankInfoData>();
    bankCard_->strBankNO = reply.body("BNKNO");
    bankCard_->strBankName = reply.body("CAPCORGNM");
    s->dataFilloutBankInfo = bankCard_;
    switch (request()) {
        case kCheckBoth:
            if (gateway) sendAgreementCheck();
            else if (noMagnetic) sendReservedInfoQuery();
            else ShowMessageBox(kUnsupported);
            break;
        case kCheckCardPay:
            if (gateway && ((s->bIsDepositCardAvailable && type == "0") || (s->bIsCreditCardAvailable && type == "1")))
                sendAgreementCheck();
            else
                ShowMessageBox(kUnsupported);
            break;
        case kCheckWCYM:
            if (noMagnetic) sendReservedInfoQuery();
            else ShowMessageBox(kUnsupported);
            break;
        default:
            break;
    }
}

void RuvexBankPaymentMgr::enterGWSMSCheck() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<SMSCheckViewController>(), true);
}

void RuvexBankPaymentMgr::EnterFilloutBankCardInfo() {
    auto screen = std::make_shared<BankFillOutInfoViewController>();
    screen->setMobile(bankCard_ ? bankCard_->strMobileNumber : std::string());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

namespace {

// A demand of the selected gateway card, copied into the card being filled in.
bool demands(const std::string QuorinBankInfoData::*demand, std::string FilloutQuorinBankInfoData::*copy) {
    auto s = Session::Instance();
    if (!s->aWGBankSelected) return true;  // no value: the form asks
    const std::string value = (*s->aWGBankSelected).*demand;
    if (s->dataFilloutBankInfo) (*s->dataFilloutBankInfo).*copy = value;
    return !(value == "0" || value.empty());
}

}  // namespace

bool RuvexBankPaymentMgr::CheckIfHasEXPDT() {
    return demands(&QuorinBankInfoData::strSIGNEXPDT, &FilloutQuorinBankInfoData::strSIGNEXPDT);
}

bool RuvexBankPaymentMgr::CheckIfHasCVV2() {
    return demands(&QuorinBankInfoData::strSIGNCVV, &FilloutQuorinBankInfoData::strSIGNCVV);
}

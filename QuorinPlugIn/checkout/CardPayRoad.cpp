#include "QuorinPlugIn/checkout/CardPayRoad.h"

#include <algorithm>
#include <string>

#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"
#include "QuorinPlugIn/core/KVAddBankInfoModel.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"

bool CardPayRoad::accountRouteHasPayPW() {
    auto s = Session::Instance();
    if (s->bIsOrderNoPWFlag && s->bIsUserNoPWFlag && s->bAccountPay &&
        s->nOrderAmount <= QuorinText::unsignedValue(s->strUserNoPWBalance)) {
        s->bNeedWCYMPassword = true;
        return false;
    }
    s->bNeedWCYMPassword = !s->bIsUserNoPWFlag;
    return true;
}

bool CardPayRoad::wcymRouteHasPayPW() {
    auto s = Session::Instance();
    const bool has = s->bIsOrderNoPWFlag && s->bIsUserNoPWFlag && s->bAccountWCYMPay &&
                     s->nOrderAmount <= QuorinText::unsignedValue(s->strUserWCYMNoPWBalance);
    s->bNeedWCYMPassword = !has;
    return has;
}

void CardPayRoad::disposePayAction() {
    auto s = Session::Instance();
    if (s->bPayTypeBank && !s->bPayTypeAccount && !s->bPayTypeOnlyEcoupon && !s->bPayTypeRuvexWallet)
        requestBankParameterAccountPay();
    else
        disposeBankParameter();
}

void CardPayRoad::disposeBankParameter() {
    auto s = Session::Instance();
    auto card = roadCard();
    if (!(s->bPayTypeBank && card && !s->bPayTypeAccount && !s->bPayTypeOnlyEcoupon)) {
        requstPay();
        return;
    }
    if (s->bPayTypeRuvexWallet) {
        requstPay();
    } else if (card->isSupportWCYM) {
        s->bAccountWCYMPay = s->bPayWithWCYMFlag = true;
        requestAccountWCYMPay(card);
    } else if (!card->isCompleteInformation) {
        requestBankSMS();
    } else {
        card->operationMark = "2";
        EnterFilloutBankCardInfo();
    }
}

KVAddBankInfoModel CardPayRoad::bankParameterModel(const RuvexBankInfoData& card) {
    auto s = Session::Instance();
    KVAddBankInfoModel model;
    model.strBankAgreementCode = card.strBankAgreementCode;
    model.strBankNO = card.strBankNO;
    model.strBankCardType = card.strBankCardType;
    model.strOrderNo = s->strOrderNO;
    model.strOrderType = std::to_string(static_cast<std::uint32_t>(s->anOrderType));
    model.strSupAmountCosted = s->nSupAmountCosted;
    model.operationMark = "2";
    s->bPayTypeBank = true;
    return model;
}

void CardPayRoad::prepareForSMS(RuvexBankInfoData& card) {
    std::erase(card.strValidTime, '/');
    card.operationMark = "2";
}

void CardPayRoad::newRquestSms(const QuorinReply& reply) {
    auto s = Session::Instance();
    s->strBankMobileNoForShow = reply.body("BNKMBLNO");
    const std::string kind = reply.body("USRAUTHTYP");
    if (kind == "1") {
        s->strSMSUpFlag = "1";
        s->strSMSJRNNO = reply.body("SMSJRNNO");
        auto card = roadCard();
        auto upgrade = std::make_shared<LargeMoneyUpgradeUpgoingSMSViewController>();
        upgrade->setStrSMSPort(reply.body("SMSPORT"));
        upgrade->setStrSMSAnswerURL(reply.body("CAPTCHAURL"));
        upgrade->setStrSMSJRNNO(s->strSMSJRNNO);
        upgrade->setStrBankMobileNo(card ? card->strBankMobileNo : std::string());
        upgrade->setIsFromDialog(true);
        upgrade->setABankInfoDataQuick(card);
        openLargeMoneyUpgrade(upgrade);
    } else if (kind == "2") {
        const std::string risk = reply.body("RRCAUTHFLG");
        if (risk == "1" || risk == "3" || risk == "4") smsRiskStop(reply);
        else if (risk == "2") requstPay();
    } else if (kind == "3") {
        s->strSMSJRNNO = reply.body("SMSJRNNO");
        enterSMSCodeView();
    } else if (kind == "4") {
        s->strSMSJRNNO = reply.body("SMSJRNNO");
        requstPay();
    }
}

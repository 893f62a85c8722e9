#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"

#include <algorithm>
#include <chrono>

#include "QuorinPlugIn/BankCard/BankCardSelectorRegistry.h"
#include "QuorinPlugIn/BankCard/BankCardText.h"
#include "QuorinPlugIn/BankCard/FilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/KVFilloutBankInfoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KVAddBankInfoModel.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf16.h"

using namespace std::chrono_literals;

std::shared_ptr<FillBankCardNoViewController> FillBankCardNoViewController::me() {
    return std::static_pointer_cast<FillBankCardNoViewController>(self());
}

void FillBankCardNoViewController::declareConnections(platform::InterfaceConnections& c) {
    RuvexBaseViewController::declareConnections(c);
    c.outlet("cardNumberUITextField", cardNumberUITextField_);
    c.outlet("nextUIButton", nextUIButton_);
    c.outlet("lblCardholder", lblCardholder_);
    c.outlet("lblCardNumber", lblCardNumber_);
    c.outlet("viewBankName", viewBankName_);
    c.outlet("imageBankIcon", imageBankIcon_);
    c.outlet("lblTextBankName", lblTextBankName_);
    c.action<&FillBankCardNoViewController::nextStep>(this);
    c.action<&FillBankCardNoViewController::TapAction>(this);
}

void FillBankCardNoViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    // A bar left by the screen below would stand over this one's.
    RemoveStaleNavViews();
    CreatePayNavWithTitle(kTitle);
    ReplaceLeftTarget(&FillBankCardNoViewController::actionBackNav);
    for (const auto& label : {lblCardholder_.lock(), lblCardNumber_.lock()})
        if (label) label->setTextColor(PayLook::kInk);
    if (auto field = cardNumberUITextField()) {
        field->setTextColor(PayLook::kInk);
        field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(me()));
    }
    if (auto next = nextUIButton()) next->layer()->setCornerRadius(3);
    enableNext(false);
    if (auto name = lblTextBankName_.lock()) name->setTextColor(platform::Color::rgb(136, 136, 136));
    if (auto row = viewBankName()) row->setHidden(true);
    auto s = Session::Instance();
    bPayTypeBank_ = s->bPayTypeBank;
    bPayTypeAccount_ = s->bPayTypeAccount;
    bPayTypeRuvexWallet_ = s->bPayTypeRuvexWallet;
}

void FillBankCardNoViewController::viewWillAppear(bool animated) {
    RuvexBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, false);
}

void FillBankCardNoViewController::viewWillDisappear(bool animated) {
    RuvexBaseViewController::viewWillDisappear(animated);
    auto s = Session::Instance();
    s->bPayTypeBank = bPayTypeBank_;
    s->bPayTypeAccount = bPayTypeAccount_;
    s->bPayTypeRuvexWallet = bPayTypeRuvexWallet_;
}

void FillBankCardNoViewController::enableNext(bool enabled) {
    auto next = nextUIButton();
    if (!next) return;
    next->setEnabled(enabled);
    next->setBackgroundColor(enabled ? PayLook::kBlue : PayLook::kGrey);
}

void FillBankCardNoViewController::TapAction() { view()->endEditing(true); }

void FillBankCardNoViewController::actionBackNav() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    platform::Dispatch::main().after(250ms, [] {
        platform::NotificationCenter::defaultCenter().post(WebChoosePayTypeViewController::kBackPayDetails);
    });
}

bool FillBankCardNoViewController::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                                           platform::Range range,
                                                                                           const std::string& text) {
    if (&field != cardNumberUITextField().get()) return true;
    const std::size_t current = platform::utf16::length(field.text());
    const std::size_t length = range.length > 0 ? current - std::min(current, range.length)
                                                : current + platform::utf16::length(text);
    enableNext(length >= 18);
    return UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(field, range, text);
}

void FillBankCardNoViewController::nextStep(platform::Control&) {
    view()->endEditing(true);
    auto s = Session::Instance();
    if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
    auto field = cardNumberUITextField();
    strBankCardNumber_ = BankCardText::withoutBlanks(field ? field->text() : std::string());
    if (strBankCardNumber_.size() < 15 || strBankCardNumber_.size() > 19) {
        ShowMessageBox(kBadLength);
        return;
    }
    if (isQuorinRegister_) queryIsZendalAccount();
    else requestBankCardBin();
}

// ---- registration and login of a payer without an account

void FillBankCardNoViewController::queryIsZendalAccount() {
    auto s = Session::Instance();
    s->strWillLoginMobileNo = s->strNetMobileNo;
    setRequest(kRequestIsRegistered);
    VeltoHttpRequest::sharedClient()->requestIsHasRegisterWithDelegate(asDelegate());
}

void FillBankCardNoViewController::requestRegisterSMS() {
    auto check = std::make_shared<SMSCheckViewController>();
    check->setIsQuorinRegister(true);
    check->setQuorinRegisterDelegate(std::weak_ptr<FillBankCardNoQuorinRegisterDelegate>(me()));
    check->setMobile(Session::Instance()->strNetMobileNo);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(check, true);
}

void FillBankCardNoViewController::callBackQuorinRegisterSuccess(const std::string& mobileNo) {
    auto s = Session::Instance();
    s->bIsRegister = true;
    s->strLoginMobileNo = mobileNo;
    requestHTTPLogin();
}

void FillBankCardNoViewController::requestHTTPLogin() {
    setRequest(kRequestLogin);
    VeltoHttpRequest::sharedClient()->requestLogin(asDelegate());
}

// ---- the road

void FillBankCardNoViewController::requestBankCardBin() {
    auto s = Session::Instance();
    if (s->bIsDepositCardAvailableAccount || s->bIsCreditCardAvailableAccount) requestBankParameter();
    else if (s->bIsDepositCardAvailableAccountWCYM || s->bIsCreditCardAvailableAccountWCYM) requestCardBin();
    else ShowMessageBox(kNoRoute);
}

void FillBankCardNoViewController::requestBankParameter() {
    auto s = Session::Instance();
    KVAddBankInfoModel model;
    model.strBankCardNumber = strBankCardNumber_;
    if (s->aPaySelect == 0 && s->aBankSelected) {
        model.strBankNO = s->aBankSelected->strBankNO;
        model.strBankCardType = s->aBankSelected->strBankCardType;
    }
    model.strOrderNo = s->strOrderNO;
    model.strOrderType = std::to_string(static_cast<std::uint32_t>(s->anOrderType));
    model.strOrderAmount = s->nOrderAmount;
    model.operationMark = "3";
    std::uint64_t byCard = 0;
    if (s->bPayTypeBank) {
        byCard = s->nOrderAmount;
        if (s->bPayTypeEcoupon) byCard = s->nEcouponAvailableAmount >= byCard ? 0 : byCard - s->nEcouponAvailableAmount;
    }
    s->nSupAmountCosted = byCard;
    model.strSupAmountCosted = byCard;
    s->bPayTypeBank = true;
    setRequest(kRequestBankParameter);
    VeltoHttpRequest::sharedClient()->requestBankParameterBankInfo(asDelegate(), model);
}

void FillBankCardNoViewController::requestCardBin() {
    setRequest(kRequestCardBin);
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), strBankCardNumber_, "3", "0");
}

void FillBankCardNoViewController::ProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    switch (request()) {
        case kRequestIsRegistered:
            if (reply.body("REG_FLG") == "Y") requestBankCardBin();
            else requestRegisterSMS();
            break;
        case kRequestLogin:
            s->strMobileNo = s->strLoginMobileNo;
            parseLogin(reply);
            requestBankCardBin();
            break;
        case kRequestBankParameter: {
            auto card = std::make_shared<RuvexBankInfoData>();
            card->isSupportWCYM = QuorinText::flag(reply.body("NCUFLG"));
            if (card->isSupportWCYM) bankParameterAccountWCYMProcessSucXML(reply);
            else bankParameterAccountPayBankInfo(reply, card);
            break;
        }
        case kRequestCardBin:
            validBankcardAccountWCYMProcessSucXML(reply);
            break;
        default:
            break;
    }
}

void FillBankCardNoViewController::bankParameterAccountPayBankInfo(const QuorinReply& reply,
                                                                   const std::shared_ptr<RuvexBankInfoData>& card) {
    Session::Instance()->bAccountPay = true;
    const bool wcym = card->isSupportWCYM;
    card->readBankParameter(reply);
    card->isSupportWCYM = wcym;
    card->strBankCardNumber = strBankCardNumber_;
    card->operationMark = "3";
    enterFilloutBankCardInfo(card);
}

std::shared_ptr<RuvexBankInfoData> FillBankCardNoViewController::wcymCard(const std::string& bankNo,
                                                                          const std::string& bankName,
                                                                          const std::string& cardType,
                                                                          const std::string& typeName) {
    auto s = Session::Instance();
    if (s->aPaySelect != 0 || !s->aBankSelected) {
        auto card = std::make_shared<RuvexBankInfoData>();
        card->strBankNO = bankNo;
        card->strBankCardNumber = strBankCardNumber_;
        card->strBankName = bankName;
        card->strBankCardType = cardType;
        card->strBankCardTypeName = typeName;
        return card;
    }
    auto chosen = s->aBankSelected;
    chosen->strBankCardNumber = strBankCardNumber_;
    if (bankNo != chosen->strBankNO || cardType != chosen->strBankCardType) {
        ShowSysMessageBox("请正确输入" + chosen->strBankName + chosen->strBankCardTypeName + "卡号");
        return nullptr;
    }
    return chosen;
}

void FillBankCardNoViewController::fillWCYMSession(const std::shared_ptr<RuvexBankInfoData>& card,
                                                   const std::string& typeName, bool modifyUserInfo) {
    auto s = Session::Instance();
    s->aBankSelected = card;
    auto& data = s->dataFilloutBankInfo;
    if (!data) data = std::make_shared<FilloutQuorinBankInfoData>();
    data->strBankNO = card->strBankNO;
    data->strBankCardNumber = card->strBankCardNumber;
    data->strBankName = card->strBankName;
    data->strBankAgreementNo = card->strBankAgreementCode;
    data->strBankCardType = card->strBankCardType;
    data->strBankCardTypeName = typeName;
    data->isModifyUserInfo = modifyUserInfo;
    enterFilloutBankCardInfoForWCYM();
}

void FillBankCardNoViewController::bankParameterAccountWCYMProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    s->bAccountPay = false;
    s->bAccountWCYMPay = true;
    const bool modify = QuorinText::flag(reply.body("USRUPDFLG"));
    const std::string type = reply.body("CRDTYPE");
    const std::string typeName = BankCardText::cardTypeName(type);
    auto card = wcymCard(reply.body("BNKNO"), reply.body("BNKNM"), type, typeName);
    if (card) fillWCYMSession(card, typeName, modify);
}

void FillBankCardNoViewController::validBankcardAccountWCYMProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    const bool modify = QuorinText::flag(reply.body("USRUPDFLG"));
    const std::string type = reply.body("CRDTYPE");
    if (!QuorinText::flag(reply.body("NOMAGONLYUSRSUP"))) {
        s->bAccountWCYMPay = false;
        ShowMessageBox(kNoRoute);
        return;
    }
    if ((type == "0" && !s->bIsDepositCardAvailableAccountWCYM) || (type == "1" && !s->bIsCreditCardAvailableAccountWCYM)) {
        ShowMessageBox(kNoRoute);
        return;
    }
    s->bAccountPay = false;
    s->bAccountWCYMPay = true;
    std::string agreement;
    for (const auto& record : reply.records("//ROOT/BODY/QPREC"))
        if (auto code = record.find("BNKAGRCD"); code != record.end()) agreement = code->second;
    const bool fresh = s->aPaySelect != 0 || !s->aBankSelected;
    auto card = wcymCard(reply.body("BNKNO"), reply.body("CAPCORGNM"), type, BankCardText::cardTypeName(type));
    if (!card) return;
    if (fresh) card->strBankAgreementCode = agreement;
    fillWCYMSession(card, card->strBankCardTypeName, modify);
}

void FillBankCardNoViewController::enterFilloutBankCardInfo(const std::shared_ptr<RuvexBankInfoData>& card) {
    auto form = std::make_shared<KVFilloutBankInfoViewController>();
    form->setIsFromDialog(false);
    form->setABankInfoDataQuick(card);
    form->setIsQuorinRegister(isQuorinRegister_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
}

void FillBankCardNoViewController::enterFilloutBankCardInfoForWCYM() {
    auto form = std::make_shared<FilloutBankInfoViewController>();
    form->setIsFromDialog(isFromDialog_);
    form->setIsQuorinRegister(isQuorinRegister_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(form, true);
}

// ---- the login reply

void FillBankCardNoViewController::parseLogin(const QuorinReply& reply) {
    auto s = Session::Instance();
    auto store = [&](const char* name, std::string& field) {
        if (auto value = reply.body(name); !value.empty()) field = value;
    };
    auto integer = [&](const char* name) { return QuorinText::unsignedValue(reply.body(name)); };

    store("SESSIONID", s->strSessionID);
    s->bIsOrderNoPWFlag = QuorinText::flag(reply.body("SYSNPFLG"));
    s->bIsUserNoPWFlag = QuorinText::flag(reply.body("USERNPFLG"));
    store("USERNPBAL", s->strUserNoPWBalance);
    store("SYSNPLMT", s->strSysNoPWLimit);
    store("USRCNM", s->strUserName);
    store("IDNO", s->strIDNO);
    store("USRLEVEL", s->strRealNameFlag);
    store("USRUPDFLG", s->userUpdateFlage);
    if (auto amount = integer("ORDAMT")) s->nOrderAmount = amount;
    if (QuorinText::flag(reply.body("COUPONSFLAG").substr(0, 1))) s->nEcouponAvailableAmount = integer("REDAMT");
    const bool settled = s->anOrderType == 3 || s->anOrderType == 4 || s->anOrderType == 6;
    if (auto balance = integer(settled ? "STLBAL" : "DRWTOTBAL")) s->nUserAvailableBalance = balance;
    if (auto fund = integer("FUNTOTBAL")) s->nRuvexWalletBalance = fund;
    store("NCUUSERNPBAL", s->strUserWCYMNoPWBalance);
    s->bIsRuvexWalletAvailable = QuorinText::flag(reply.body("ISFUNPAY"));

    auto cards = RuvexBankInfoData::loginCards(reply, s->anOrderType, s->aBankSelected);
    s->maBankListBound = std::move(cards.bound);
    s->maBankListSupported = std::move(cards.supported);
}

namespace {
const platform::RegisterViewController<FillBankCardNoViewController> registeredFillBankCardNoViewController(
    FillBankCardNoViewController::kClassName);
}

#include "QuorinPlugIn/core/VeltoHttpRequest.h"

#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/BankDataDescriptor.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KVAddBankInfoModel.h"
#include "QuorinPlugIn/core/KarvonEncrypt.h"
#include "QuorinPlugIn/core/KarvonRSA.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/QuorinXmlBody.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/TextUtils.h"
#include "QuorinPlugIn/core/WCYMRequestParameter.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Device.h"

namespace {

constexpr const char* kTemplate =
    "<?xml version='1.0' encoding='UTF-8'?>   <ROOT>   <HEAD>   <TXNCD>strTXNCD</TXNCD>   <MAC>strMAC</MAC>   "
    "<MCID>strMCID</MCID>   <DEVICEID>strDEVICEID</DEVICEID>   <DEVID>strDEVID</DEVID>   "
    "<VERSION>strVERSION</VERSION>   <SESSIONID>strSessionID</SESSIONID>   <PLAT>4</PLAT>   <UA>strUA</UA>   "
    "<MBL_OS>strMBL_OS</MBL_OS>   <MBLNO>strHeaderMBLNO</MBLNO>   <SERLNO>strSERLNO</SERLNO>   <ACCCNL>1</ACCCNL>   "
    "</HEAD>   <BODY>   <SERLNO>strSERLNO</SERLNO>   strBODY   </BODY>   <SIGNATURE>strSIGNATURE</SIGNATURE>   </ROOT>";

const char* const kSessionSlot = "strSessionID";
const char* const kHeaderNumberSlot = "strHeaderMBLNO";

const std::vector<std::string>& slotWords() {
    static const std::vector<std::string> words{"strTXNCD",    "strMAC",       "strMCID",     "strDEVICEID",
                                                "strDEVID",    "strVERSION",   kSessionSlot,  "strUA",
                                                "strMBL_OS",   kHeaderNumberSlot, "strSERLNO", "strBODY",
                                                "strSIGNATURE"};
    return words;
}

std::string xml(const std::string& value) { return QuorinText::xmlEscaped(value); }

// A BODY fragment: each element after three blanks, three blanks at the end.
using Body = QuorinXmlBody<3>;

std::string yesNo(bool flag) { return flag ? "Y" : "N"; }
std::string oneZero(bool flag) { return flag ? "1" : "0"; }
std::string mark(const std::string& operationMark) { return operationMark.empty() ? "2" : operationMark; }
std::string orElse(const std::string& value, const std::string& fallback) { return value.empty() ? fallback : value; }

const FilloutQuorinBankInfoData& filledCard(const Session& session) {
    static const FilloutQuorinBankInfoData none;
    return session.dataFilloutBankInfo ? *session.dataFilloutBankInfo : none;
}

// [PIN block text, key block text] of a password under the session's server key.
std::vector<std::string> protectedPassword(const std::string& password) {
    return KarvonRSA().encryptPayPwdDerPk(password, Session::Instance()->strPKValue);
}

std::string localTime(const char* pattern) { return platform::DateFormatter(pattern).stringFromDate(platform::Date::now()); }

// The values of a merchant order fragment in order, tags removed, trimmed.
std::string tagsRemoved(std::string text) {
    for (;;) {
        const auto lt = text.find('<');
        if (lt == std::string::npos) break;
        const auto gt = text.find('>', lt);
        text.erase(lt, gt == std::string::npos ? 1 : gt - lt + 1);
    }
    std::erase(text, '>');
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The shared sender once made; an ended run before any send makes none.
std::weak_ptr<VeltoHttpRequest>& madeClient() {
    static std::weak_ptr<VeltoHttpRequest> made;
    return made;
}

}  // namespace

std::shared_ptr<VeltoHttpRequest> VeltoHttpRequest::sharedClient() {
    static const std::shared_ptr<VeltoHttpRequest> client = [] {
        auto made = std::make_shared<VeltoHttpRequest>(Key{});
        made->initXMLTemplate();
        madeClient() = made;
        return made;
    }();
    return client;
}

void VeltoHttpRequest::runEnded() {
    auto client = madeClient().lock();
    if (!client) return;
    client->delegate_.reset();
    // A slot is filled once: the number and session a run fixed on the
    // message would otherwise head every later run's requests, another
    // account's among them.
    client->current_ = client->clean_;
}

std::string VeltoHttpRequest::serverOrigin() {
    auto& settings = platform::Settings::shared();
    return "https://" + settings.string("quorin.server_host") + ":" +
           std::to_string(settings.integer("quorin.server_port"));
}

void VeltoHttpRequest::initXMLTemplate() {
    auto session = Session::Instance();
    auto& device = platform::Device::currentDevice();
    VeltoXMLTemplate made(kTemplate, slotWords());
    for (const char* slot : {"strMAC", "strMCID", "strDEVICEID"}) made.fix(slot, xml(session->strUUID));
    made.fix("strDEVID", "QUORIN002");
    made.fix("strVERSION", xml(session->strVer));
    made.fix("strUA", xml(device.machineName()));
    made.fix("strMBL_OS", xml(device.systemVersion()));
    current_ = made;
    clean_ = made;
}

void VeltoHttpRequest::fixOnCurrent(const std::string& slot, const std::string& value) { current_.fix(slot, xml(value)); }

void VeltoHttpRequest::fixOnClean(const std::string& slot, const std::string& value) {
    current_ = clean_;
    current_.fix(slot, xml(value));
}

void VeltoHttpRequest::requestServiceInterfaceXmlBodyIsHideLoadingDelegate(const std::string& code,
                                                                           const std::string& body, bool hideLoading,
                                                                           Delegate delegate) {
    platform::NotificationCenter::defaultCenter().post("QuorinAction");
    auto session = Session::Instance();
    VeltoXMLTemplate message = current_;
    message.fix(kSessionSlot, xml(session->strSessionID));
    message.fix("strSERLNO", BankDataDescriptor::GetSerialNumber());
    message.fix("strTXNCD", xml(code));
    message.fix("strBODY", body);

    std::string number;
    if (code == "700000") number = session->strNetMobileNo;
    else if (code == "801102") number = session->strWillLoginMobileNo;
    else if (code == "801202") number = orElse(session->strWillLoginMobileNo, session->strLoginMobileNo);
    else if (code == "801200") number = session->strLoginMobileNo;
    else if (code == "801225" || code == "801222") number = filledCard(*session).strMobileNumber;
    else number = orElse(session->strMobileNo, session->strNetMobileNo);
    message.fix(kHeaderNumberSlot, xml(number));

    message.fix("strSIGNATURE", KarvonEncrypt().BuildSignature(message.text()));
    const std::string text = message.text();

    if (!hideLoading) PopLoadingDialog::show();

    const std::string word = code.rfind("70", 0) == 0 ? "CCLIIPS3" : "CCLIIPS1";
    auto request = std::make_shared<QuorinHttpRequest>(serverOrigin() + "/didadi/" + word + "/" + code + ".dor");
    request->setRequestMethod("POST");
    request->setPostBody(platform::toBytes(text));
    request->addRequestHeader("Content-Type", "application/xml");
    request->addRequestHeader("User-Agent", "libcurl-agent/1.0");
    if (session->timeOutSeconds > 0) {
        request->setTimeOutSeconds(session->timeOutSeconds);
        session->timeOutSeconds = 0;
    } else {
        request->setTimeOutSeconds(30);
    }
    request_ = request;
    delegate_ = std::move(delegate);

    std::weak_ptr<VeltoHttpRequest> weakSelf = weak_from_this();
    const bool loud = !hideLoading;
    // An outcome that comes after its payment run has ended reaches no screen:
    // the user is back in the application, and a reply must not open a
    // plug-in screen or alert over it (its loading window goes all the same).
    std::weak_ptr<Session> run = session;
    request->startAsynchronous(
        [weakSelf, loud, run](const std::shared_ptr<QuorinHttpRequest>& done) {
            if (loud) PopLoadingDialog::requestEnded();
            if (Session::hasEnded(run)) return PopLoadingDialog::dismiss();
            if (auto self = weakSelf.lock()) self->requestFinished(done);
        },
        [weakSelf, loud, run](const std::shared_ptr<QuorinHttpRequest>& failed) {
            if (loud) PopLoadingDialog::requestEnded();
            if (Session::hasEnded(run)) return PopLoadingDialog::dismiss();
            if (auto self = weakSelf.lock()) self->requestFailed(failed);
        });
}

void VeltoHttpRequest::requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) {
    if (auto delegate = delegate_) delegate->requestFinished(request);
}

void VeltoHttpRequest::requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) {
    if (auto delegate = delegate_) delegate->requestFailed(request);
}

// ---- Login, registration, order and password-free limit

void VeltoHttpRequest::requestPreLoadNewLogin(Delegate delegate) {
    auto s = Session::Instance();
    send("810000",
         Body()
             .add("RRCFLG", "1")
             .add("QUERYBINDCRD", "1")
             .add("CHANNEL", "10000")
             .add("ORDTYP", s->strOrderType)
             .add("ORDNO", s->strOrderNO)
             .add("ORDERSESSION", "")
             .add("AGRNO", s->strBankAgreementCode)
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestGroupNetLogin(Delegate delegate) {
    auto s = Session::Instance();
    send("820000",
         Body()
             .add("QUERYBINDCRD", "1")
             .add("CHANNEL", "10000")
             .add("ORDTYP", s->strOrderType)
             .add("ORDNO", s->strOrderNO)
             .add("ORDERSESSION", "")
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestLogin(Delegate delegate) {
    auto s = Session::Instance();
    send("801200",
         Body()
             .add("RRCFLG", "1")
             .add("ORDNO", s->strOrderNO)
             .add("ORDTYP", s->strOrderType)
             .add("MSGPSW", "")
             .add("PAYKEY", "")
             .add("PAYPSW", "")
             .add("CRDEFFFLG", "0")
             .add("ORDERSESSION", s->strOrderSession)
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestRegisterPayPasswordLoginPasswordWithDelegate(const std::string& mobileNo,
                                                                           const std::string& payPassword,
                                                                           const std::string& loginPassword,
                                                                           Delegate delegate) {
    auto s = Session::Instance();
    const auto pay = protectedPassword(payPassword);
    const std::string login = KarvonRSA().encryptLoginPwdDerPk(loginPassword, s->strPKValue);
    const std::string body = Body()
                                 .add("MBLNO", mobileNo)
                                 .add("PAYKEY", pay[1])
                                 .add("PAYPSW", pay[0])
                                 .add("SVRPSW", login)
                                 .add("MSGPSW", s->smsCode)
                                 .str();
    fixOnCurrent(kHeaderNumberSlot, mobileNo);
    send("801100", body, std::move(delegate));
}

void VeltoHttpRequest::requestRegisterWithDelegate(const std::string& mobileNo, Delegate delegate) {
    auto s = Session::Instance();
    const std::string body = Body()
                                 .add("MBLNO", mobileNo)
                                 .add("PAYKEY", "")
                                 .add("PAYPSW", "")
                                 .add("SVRPSW", "")
                                 .add("MSGPSW", s->smsCode)
                                 .add("OPNTYP", "100")
                                 .str();
    fixOnCurrent(kHeaderNumberSlot, mobileNo);
    send("801100", body, std::move(delegate));
}

void VeltoHttpRequest::requestOrder(Delegate delegate) {
    auto s = Session::Instance();
    auto& settings = platform::Settings::shared();
    const std::string requestId = localTime("yyyyMMddHHmmss");
    const std::string day = localTime("yyyyMMdd");
    const std::string fragment = Body()
                                     .add("CHARACTER", "01")
                                     .add("NOTIFYURL", settings.string("quorin.merchant_notify_url"))
                                     .add("PARTNER", settings.string("quorin.merchant_partner"))
                                     .add("REQUESTID", requestId)
                                     .add("SIGNTYPE", "MD5")
                                     .add("TYPE", "CASDirectPayConfirm")
                                     .add("ITFVER", "2.0.0")
                                     .add("TXNAMT", std::to_string(s->nOrderAmount))
                                     .add("CCY", "00")
                                     .add("ORDDT", day)
                                     .add("MERCORDNO", requestId)
                                     .add("ACDT", day)
                                     .add("PERIOD", "7")
                                     .add("PERIODUNIT", "02")
                                     .add("PRODESC", "Test prodesc from client")
                                     .add("PROID", "ClientProId")
                                     .add("PRONAME", "The test Product")
                                     .add("PRONUM", "1")
                                     .add("RSVFLD1", "Rs1")
                                     .add("RSVFLD2", "Rs2")
                                     .add("COUPONSFLAG", "00")
                                     .str();
    const std::string sign =
        TextUtils::MD5SignDataSecretWords(tagsRemoved(fragment), settings.string("quorin.merchant_signing_key"));
    send("801400", fragment + "<SIGN>" + sign + "</SIGN>", std::move(delegate));
}

void VeltoHttpRequest::requestNoPassword(Delegate delegate) {
    auto s = Session::Instance();
    const auto pay = protectedPassword(s->strPayPW);
    const std::string body = Body()
                                 .add("OPRFLG", "1")
                                 .add("USERNPLMT", s->strSysNoPWLimit)
                                 .add("PAYPSW", pay[0])
                                 .add("PAYKEY", pay[1])
                                 .str();
    fixOnClean(kSessionSlot, s->strSessionID);
    send("801240", body, std::move(delegate));
}

// ---- Bank cards and card payment

void VeltoHttpRequest::requestBankList(Delegate delegate) {
    send("801211", Body().add("QUERYTYPE", "2").str(), std::move(delegate));
}

void VeltoHttpRequest::requestWGQuickBankList(Delegate delegate) { send("801220", "", std::move(delegate)); }

void VeltoHttpRequest::checkBankCardAgreement(Delegate delegate) {
    auto s = Session::Instance();
    const auto& card = filledCard(*s);
    if (s->bAccountPay) fixOnCurrent(kSessionSlot, s->strSessionID);
    send("801222",
         Body()
             .add("MBLNO", card.strMobileNumber)
             .add("BNKCRDNO", card.strBankCardNumber)
             .add("BNKNO", card.strBankNO)
             .add("CRDTYPE", card.strBankCardType)
             .add("ORDNO", s->strOrderNO)
             .add("ORDERSESSION", s->strOrderSession)
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::validateBankCard(Delegate delegate) {
    auto s = Session::Instance();
    send("801212",
         Body()
             .add("BNKCRDNO", filledCard(*s).strBankCardNumber)
             .add("QUICKCHECK", s->bAccountPay ? "0" : "1")
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(Delegate delegate,
                                                                                 const std::string& cardNumber,
                                                                                 const std::string& quickCheckType,
                                                                                 const std::string& quickDetail) {
    send("801212",
         Body()
             .add("BNKCRDNO", cardNumber)
             .add("QUICKCHECK", quickCheckType)
             .add("QUERYQUICKPRA", quickDetail)
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::validateBankCardBankCardMobileNumberQuickCheckTypeIsQuickDetail(
    Delegate delegate, const std::string& cardNumber, const std::string& mobileNumber,
    const std::string& quickCheckType, const std::string& quickDetail) {
    send("801212",
         Body()
             .add("BNKCRDNO", cardNumber)
             .add("QUICKCHECK", quickCheckType)
             .add("QUERYQUICKPRA", quickDetail)
             .add("BNKMBLNOQRY", mobileNumber)
             .add("ISBNKMBLNOQRYFLG", NSStringEx::is11MobileNumber(mobileNumber) ? "1" : "0")
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestBankKey(Delegate delegate) {
    const auto& card = filledCard(*Session::Instance());
    send("801590", Body().add("BNKNO", card.strBankNO).add("CRDTYPE", card.strBankCardType).str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestPayWithDelegate(const std::string& smsCode, Delegate delegate) {
    auto s = Session::Instance();
    const auto& card = filledCard(*s);
    const bool agreement = s->bHasBankCardAgreement;
    const std::string body = Body()
                                 .add("ORDNO", s->strOrderNO)
                                 .add("SMSFLG", "0")
                                 .add("SMSTYP", card.strSMSType)
                                 .add("DYNSMS", smsCode)
                                 .add("SMSJRNNO", s->strSMSJRNNO)
                                 .add("CRDTYPE", card.strBankCardType)
                                 .add("CVV2", agreement ? "" : card.strCVV2Encrypted)
                                 .add("CRDEXPDT", agreement ? "" : card.strValidTimeEncrypted)
                                 .add("USRCNM", card.strName)
                                 .add("IDNO", card.strIdCard)
                                 .add("SIGNFLG", agreement ? "2" : "0")
                                 .add("BNKNO", card.strBankNO)
                                 .add("BNKCRDNO", card.strBankCardNumber)
                                 .add("BNKAGRCD", card.strBankAgreementNo)
                                 .add("MBLNO", card.strMobileNumber)
                                 .add("BNKMBLNO", card.strMobileNumber)
                                 .add("NEWQPFLG", "1")
                                 .add("ORDERSESSION", s->strOrderSession)
                                 .str();
    requestServiceInterfaceXmlBodyIsHideLoadingDelegate("801226", body, true, std::move(delegate));
}

void VeltoHttpRequest::requestPayWithoutSMSSignFlagWcymFlag(Delegate delegate, const std::string& signFlag,
                                                            const std::string& wcymFlag) {
    auto s = Session::Instance();
    const auto& card = filledCard(*s);
    const bool clear = wcymFlag == "1" || s->bHasBankCardAgreement;
    Body body;
    body.add("ORDNO", s->strOrderNO)
        .add("SMSFLG", "0")
        .add("SMSTYP", card.strSMSType)
        .add("CRDTYPE", card.strBankCardType)
        .add("CVV2", clear ? "" : card.strCVV2Encrypted)
        .add("CRDEXPDT", clear ? "" : card.strValidTimeEncrypted)
        .add("USRCNM", card.strName)
        .add("IDNO", card.strIdCard)
        .add("SIGNFLG", signFlag)
        .add("BNKNO", card.strBankNO)
        .add("BNKCRDNO", card.strBankCardNumber)
        .add("BNKAGRCD", card.strBankAgreementNo)
        .add("MBLNO", card.strMobileNumber)
        .add("BNKMBLNO", card.strMobileNumber);
    if (wcymFlag == "1") body.addTight("NOMAGONLYPWD", wcymFlag);
    body.add("ORDERSESSION", s->strOrderSession);
    send("801226", body.str(), std::move(delegate));
}

// ---- Start-up, account check and WeChat pay

void VeltoHttpRequest::requestInitWithDelegate(Delegate delegate) {
    auto s = Session::Instance();
    const bool session = s->aPickupType == 1;
    send("700000",
         Body()
             .add("RRCFLG", "1")
             .add("CHANNEL", "10000")
             .add("ORDTYP", s->strOrderType)
             .add("ORDNO", session ? "" : s->strOrderNO)
             .add("ORDERSESSION", session ? s->strOrderSession : "")
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestNoAccountBindBankCardWithDelegate(Delegate delegate) {
    auto s = Session::Instance();
    send("801223", Body().add("MBLNO", s->strNetMobileNo).add("ORDNO", s->strOrderNO).str(), std::move(delegate));
}

void VeltoHttpRequest::requestIsHasRegisterWithDelegate(Delegate delegate) { send("801102", "", std::move(delegate)); }

void VeltoHttpRequest::requestWeChatPayInfoWithDelegate(Delegate delegate) {
    auto s = Session::Instance();
    send("803101",
         Body()
             .add("APPID", s->strWeChatAppId)
             .add("SESS_ID", s->strOrderSession)
             .add("PAY_CAP_MOD", s->strOrderType)
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestWeChatPayResultWithDelegate(Delegate delegate) {
    send("803103", Body().add("SESS_ID", Session::Instance()->strOrderSession).str(), std::move(delegate));
}

// ---- Order payment

bool VeltoHttpRequest::payCode(std::int32_t orderType, std::string& code) {
    switch (orderType) {
        case 0: case 1: case 2: code = "801500"; return true;
        case 3: code = "801504"; return true;
        case 4: code = "801508"; return true;
        case 5: code = "801506"; return true;
        case 6: code = "801514"; return true;
        default: return false;
    }
}

void VeltoHttpRequest::requestDirectPayWithoutSMSDelegate(const std::shared_ptr<RuvexBankInfoData>& card,
                                                          Delegate delegate) {
    auto s = Session::Instance();
    std::string code;
    if (!payCode(s->anOrderType, code)) return;
    static const RuvexBankInfoData none;
    const RuvexBankInfoData& c = card ? *card : none;
    const auto pay = protectedPassword(s->strPayPW);
    Body body;
    body.add("ORDNO", s->strOrderNO)
        .add("ORDTYP", std::to_string(static_cast<std::uint32_t>(s->anOrderType)))
        .add("ISREDPACK", oneZero(s->bPayTypeEcoupon))
        .add("USEBAL", "2")
        .add("BNKNO", c.strBankNO)
        .add("BNKMBLNO", c.strBankMobileNo)
        .add("BNKAGRCD", c.strBankAgreementCode)
        .add("BNKCRDNO", c.strBankCardNumber)
        .add("BINDTYPE", c.strBindType)
        .add("CVV2", c.isShowCVV2 ? c.strCVV2 : "")
        .add("CRDEXPDT", c.isShowEXPDT ? c.strValidTime : "")
        .add("CRDTYPE", c.strBankCardType)
        .add("PAYKEY", pay[1])
        .add("PAYPSW", s->strPayPW.empty() ? "" : pay[0])
        .add("SUPTYPE", "KT")
        .add("PAGEFLG", "2")
        .add("USRCNM", c.strOwnerName)
        .add("IDNO", c.strOwnerIDNO)
        .add("PAY_CAP_MOD", s->bPayTypeBank ? "8" : "1")
        .add("SPL_AMT", s->bPayTypeBank ? QuorinText::yuan(s->nSupAmountCosted) : "")
        .add("AC_CNY_AMT", s->bPayTypeAccount ? QuorinText::yuan(s->nOrderAmount) : "")
        .add("FUND_AMT", s->bPayTypeRuvexWallet ? QuorinText::yuan(s->nOrderAmount) : "");
    if (code != "801508") body.add("FUND_OPEN_FLG", s->strOpenFundFlag);
    if (code == "801500") body.add("ISFUNPAY", oneZero(s->bPayTypeRuvexWallet));
    body.add("NEWQPFLG", "1")
        .add("OPRMARK", mark(c.operationMark))
        .add("SMSJRNNO", s->strSMSJRNNO)
        .add("CRDPROV", s->strLargeMoneyProvince)
        .add("CRDCITY", s->strLargeMoneyCity);
    fixOnCurrent(kHeaderNumberSlot, s->strMobileNo);
    send(code, body.str(), std::move(delegate));
}

void VeltoHttpRequest::requestAccountOrderPayAccountWCYMRequestParameterDelegate(
    const std::shared_ptr<RuvexBankInfoData>& card, const std::shared_ptr<WCYMRequestParameter>& flags,
    Delegate delegate) {
    auto s = Session::Instance();
    std::string code;
    if (!payCode(s->anOrderType, code)) return;
    static const RuvexBankInfoData none;
    const RuvexBankInfoData& c = card ? *card : none;
    const auto pay = protectedPassword(s->strPayPW);
    std::string mode;
    if (s->bAccountWCYMPay && (!s->bAccountPay || s->bPayWithWCYMFlag)) mode = "K";
    else mode = s->bPayTypeBank ? "8" : "1";
    Body body;
    body.add("ORDNO", s->strOrderNO)
        .add("ORDTYP", std::to_string(static_cast<std::uint32_t>(s->anOrderType)))
        .add("ISREDPACK", oneZero(s->bPayTypeEcoupon))
        .add("USEBAL", s->bPayTypeAccount ? "1" : "2")
        .add("BNKNO", c.strBankNO)
        .add("BNKCRDNO", c.strBankCardNumber)
        .add("BNKAGRCD", c.strBankAgreementCode)
        .add("BINDTYPE", c.strBindType)
        .add("OPRMARK", mark(c.operationMark))
        .add("CRDTYPE", c.strBankCardType)
        .add("PAYKEY", pay[1])
        .add("PAYPSW", BankDataDescriptor::HasPayPW() ? pay[0] : "")
        .add("CVV2", c.isShowCVV2 ? c.strCVV2 : "")
        .add("CRDEXPDT", c.isShowEXPDT ? c.strValidTime : "")
        .add("USRCNM", c.strOwnerName)
        .add("IDNO", c.strOwnerIDNO)
        .add("DYNSMS", s->smsCode)
        .add("SMSJRNNO", s->strSMSJRNNO)
        .add("SUPTYPE", s->bPayTypeBank ? "KT" : "")
        .add("MBLNO", s->strMobileNo)
        .add("BNKMBLNO", c.strBankMobileNo)
        .add("PAY_CAP_MOD", mode)
        .add("SPL_AMT", s->bPayTypeBank ? QuorinText::yuan(s->nSupAmountCosted) : "")
        .add("AC_CNY_AMT", s->bPayTypeAccount ? QuorinText::yuan(s->nAccountAmountCosted) : "")
        .add("FUND_AMT", s->bPayTypeRuvexWallet ? QuorinText::yuan(s->nRuvexWalletAmountCosted) : "")
        .add("CRDPROV", s->strLargeMoneyProvince)
        .add("CRDCITY", s->strLargeMoneyCity)
        .add("PAGEFLG", "2")
        .add("NEWQPFLG", "1");
    if (code == "801508") {
        body.add("SMS_UP_FLG", orElse(s->strSMSUpFlag, "0"));
    } else {
        body.add("FUND_OPEN_FLG", s->strOpenFundFlag);
        if (code == "801500" && flags) {
            body.add("USRAUTHFLG", yesNo(flags->bHighRiskFlag))
                .add("MSNFLG", yesNo(flags->bAccountWCYMNoPWFlag))
                .add("UPDPHONEFLG", yesNo(flags->bPhoneModifyFlag))
                .add("SMSFLG", yesNo(flags->bSmsValidateFlag))
                .add("QPFIG", yesNo(flags->bAccountWCYMAllSupportFlag))
                .add("CASFLG", "1");
        }
        if (code == "801500") body.add("ISFUNPAY", oneZero(s->bPayTypeRuvexWallet));
    }
    fixOnClean(kHeaderNumberSlot, s->strMobileNo);
    send(code, body.str(), std::move(delegate));
}

void VeltoHttpRequest::requestBankParameterBankInfo(Delegate delegate, const KVAddBankInfoModel& model) {
    send("801570",
         Body()
             .add("ORDNO", model.strOrderNo)
             .add("ORDTYP", model.strOrderType)
             .add("SPLAMT", QuorinText::yuan(model.strSupAmountCosted))
             .add("BNKAGRCD", model.strBankAgreementCode)
             .add("BNKCRDNO", model.strBankCardNumber)
             .add("CAPCORG", model.strBankNO)
             .add("CRDTYPE", model.strBankCardType)
             .add("OPRMARK", mark(model.operationMark))
             .add("ISREDPACK", oneZero(Session::Instance()->bPayTypeEcoupon))
             .str(),
         std::move(delegate));
}

// ---- SMS codes and identity check

void VeltoHttpRequest::requestSMS(Delegate delegate) {
    auto s = Session::Instance();
    const auto& df = filledCard(*s);
    const bool bound = s->bAccountPay ? df.bIsBankCardNumberBound : s->bHasBankCardAgreement;
    const std::string smsFlag = bound ? "2" : "0";
    const bool noDates = df.strSIGNEXPDT == "0";
    const std::string body = Body()
                                 .add("SUPAMT", std::to_string(s->nSupAmountCosted))
                                 .add("ORDNO", s->strOrderNO)
                                 .add("SMSNEEDFLG", "")
                                 .add("SMSFLG", smsFlag)
                                 .add("SMSTYP", df.strSMSType)
                                 .add("BNKNO", df.strBankNO)
                                 .add("BNKCRDNO", df.strBankCardNumber)
                                 .add("BNKAGRCD", df.strBankAgreementNo)
                                 .add("CRDTYPE", df.strBankCardType)
                                 .add("CVV2", noDates ? "" : df.strCVV2Encrypted)
                                 .add("CRDEXPDT", noDates ? "" : df.strValidTimeEncrypted)
                                 .add("USRCNM", df.strName)
                                 .add("IDNO", smsFlag == "0" ? df.strIdCard : "")
                                 .add("BNKMBLNO", df.strMobileNumber)
                                 .add("CRDPROV", s->strLargeMoneyProvince)
                                 .add("CRDCITY", s->strLargeMoneyCity)
                                 .str();
    const std::string code = !s->bAccountPay ? "801224" : (s->anOrderType == 4 ? "801582" : "801580");
    fixOnCurrent(kHeaderNumberSlot, s->bAccountPay ? s->strMobileNo : df.strMobileNumber);
    send(code, body, std::move(delegate));
}

void VeltoHttpRequest::requestAccountSMSWithDelegate(const QuorinBankInfoData& card, Delegate delegate) {
    auto s = Session::Instance();
    const std::string smsFlag = card.strBankCardNumber.empty() ? "2" : "0";
    const bool noDates = card.strSIGNEXPDT == "0";
    const std::string body = Body()
                                 .add("RRCFLG", "1")
                                 .add("ORDTYP", s->strOrderType)
                                 .add("SMSNEEDFLG", "")
                                 .add("CREDT", s->strOrderDate)
                                 .add("SUPAMT", std::to_string(s->nSupAmountCosted))
                                 .add("ORDNO", s->strOrderNO)
                                 .add("SMSFLG", smsFlag)
                                 .add("SMSTYP", card.strSMSType)
                                 .add("BNKNO", card.strBankNO)
                                 .add("BNKCRDNO", card.strBankCardNumber)
                                 .add("BNKAGRCD", card.strBankAgreementCode)
                                 .add("CRDTYPE", card.strBankCardType)
                                 .add("CVV2", noDates ? "" : card.strCVV2Encrypted)
                                 .add("CRDEXPDT", noDates ? "" : card.strValidTimeEncrypted)
                                 .add("USRCNM", s->strUserName)
                                 .add("IDNO", smsFlag == "0" ? s->strIDNO : "")
                                 .add("BNKMBLNO", card.strBankMobileNo)
                                 .add("CRDPROV", s->strLargeMoneyProvince)
                                 .add("CRDCITY", s->strLargeMoneyCity)
                                 .str();
    std::string code = "801224";
    if (s->bAccountPay) {
        const bool large = s->anOrderType == 4 && s->nSupAmountCosted > card.nLargeMoneyAmountLimit && card.bLargeMoneyRoute;
        code = large ? "801582" : "801580";
    }
    fixOnCurrent(kHeaderNumberSlot, s->bAccountPay ? s->strMobileNo : filledCard(*s).strMobileNumber);
    send(code, body, std::move(delegate));
}

void VeltoHttpRequest::requestAccountSMSDelegate(const RuvexBankInfoData& card, Delegate delegate) {
    auto s = Session::Instance();
    send("801581",
         Body()
             .add("RRCFLG", "1")
             .add("BINDTYPE", card.strBindType)
             .add("ORDTYP", std::to_string(static_cast<std::uint32_t>(s->anOrderType)))
             .add("CREDT", s->strOrderDate)
             .add("SUPAMT", QuorinText::yuan(s->nSupAmountCosted))
             .add("ORDNO", s->strOrderNO)
             .add("BNKNO", card.strBankNO)
             .add("BNKCRDNO", card.strBankCardNumber)
             .add("BNKAGRCD", card.strBankAgreementCode)
             .add("CRDTYPE", card.strBankCardType)
             .add("CVV2", card.isShowCVV2 ? card.strCVV2 : "")
             .add("PAGEFLG", "2")
             .add("CRDEXPDT", card.isShowEXPDT ? card.strValidTime : "")
             .add("USRCNM", card.strOwnerName)
             .add("IDNO", card.strOwnerIDNO)
             .add("BNKMBLNO", card.strBankMobileNo)
             .add("CRDPROV", s->strLargeMoneyProvince)
             .add("CRDCITY", s->strLargeMoneyCity)
             .add("OPRMARK", mark(card.operationMark))
             .add("ISREDPACK", oneZero(s->bPayTypeEcoupon))
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestGatewaySMSOprMarkDelegate(const FilloutQuorinBankInfoData& card,
                                                        const std::string& oprMark, Delegate delegate) {
    auto s = Session::Instance();
    const auto& df = filledCard(*s);
    std::string validity = df.strValidMonthAndYear;
    std::erase(validity, '/');
    send("801225",
         Body()
             .add("ORDNO", s->strOrderNO)
             .add("ORDTYP", s->strOrderType)
             .add("BNKMBLNO", card.strMobileNumber)
             .add("CRDTYPE", card.strBankCardType)
             .add("BNKCRDNO", card.strBankCardNumber)
             .add("OPRMARK", oprMark)
             .add("BNKAGRCD", card.strBankAgreementNo)
             .add("BNKNO", card.strBankNO)
             .add("USRCNM", df.strName)
             .add("IDNO", df.strIdCard)
             .add("CVV2", df.strCVV2)
             .add("CRDEXPDT", validity)
             .add("SUPAMT", QuorinText::yuan(s->nOrderAmount))
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestSMSByTypeWithDelegate(std::int32_t useType, Delegate delegate) {
    auto s = Session::Instance();
    const std::string body = Body().add("MBLNO", s->strMobileNo).add("USETYP", std::to_string(useType)).str();
    fixOnCurrent(kHeaderNumberSlot, s->strMobileNo);
    send("801300", body, std::move(delegate));
}

void VeltoHttpRequest::requestIdentifySMSCode(Delegate delegate) {
    auto s = Session::Instance();
    const std::string body = Body().add("MBLNO", s->strMobileNo).add("USETYP", "9").str();
    fixOnClean(kHeaderNumberSlot, s->strMobileNo);
    send("801300", body, std::move(delegate));
}

void VeltoHttpRequest::requestIdentifyWithDelegate(const std::string& smsCode, Delegate delegate) {
    auto s = Session::Instance();
    fixOnClean(kHeaderNumberSlot, s->strMobileNo);
    send("801242", Body().add("MSGPSW", smsCode).str(), std::move(delegate));
}

void VeltoHttpRequest::requestCheckSMSResultWithDelegate(const std::string& bankMobileNo, Delegate delegate) {
    send("801583",
         Body().add("BNK_MBL_NO", bankMobileNo).add("BNK_JRN_NO", Session::Instance()->strSMSJRNNO).str(),
         std::move(delegate));
}

// ---- Pay-password check and reset

void VeltoHttpRequest::checkPayPWDelegate(const std::string& password, Delegate delegate) {
    const auto pay = protectedPassword(password);
    send("801202", Body().add("PAYKEY", pay[1]).add("PAYPSW", pay[0]).str(), std::move(delegate));
}

void VeltoHttpRequest::checkPayPWMobileNoDelegate(const std::string& password, const std::string& mobileNo,
                                                  Delegate delegate) {
    const auto pay = protectedPassword(password);
    const std::string body = Body().add("MBLNO", mobileNo).add("PAYKEY", pay[1]).add("PAYPSW", pay[0]).str();
    fixOnCurrent(kHeaderNumberSlot, mobileNo);
    send("801202", body, std::move(delegate));
}

void VeltoHttpRequest::requestResetPWCheck(Delegate delegate) {
    auto s = Session::Instance();
    send("801204", Body().add("MBLNO", orElse(s->strMobileNo, s->strWillLoginMobileNo)).str(), std::move(delegate));
}

void VeltoHttpRequest::requestPWMobileSMSCode(Delegate delegate) {
    auto s = Session::Instance();
    const std::string body = Body().add("MBLNO", s->strMobileNo).str();
    fixOnCurrent(kHeaderNumberSlot, s->strMobileNo);
    send("801206", body, std::move(delegate));
}

void VeltoHttpRequest::requestResetPWPasswordWithDelegate(std::int32_t resetType, const std::string& password,
                                                          Delegate delegate) {
    auto s = Session::Instance();
    const auto pay = protectedPassword(password);
    const std::string body = Body()
                                 .add("MBLNO", s->strMobileNo)
                                 .add("MDFTYP", std::to_string(resetType))
                                 .add("QUES1", s->strSecQuestion1)
                                 .add("ANS1", s->strSecAnswer1)
                                 .add("SECMBL", s->strSecMobileNo.empty() ? "" : s->strMobileNo)
                                 .add("CHKNO", s->smsCode)
                                 .add("MBLCHKNO", s->smsCode)
                                 .add("NEWPAYPSWD", pay[0])
                                 .add("NEWPAYKEY", pay[1])
                                 .add("IDNO", s->strIDNO)
                                 .add("CRDNO", s->strCRDNO)
                                 .str();
    fixOnCurrent(kHeaderNumberSlot, s->strMobileNo);
    send("801208", body, std::move(delegate));
}

void VeltoHttpRequest::requestQuorinDirectResetPWPasswordWithDelegate(std::int32_t resetType,
                                                                      const std::string& password, Delegate delegate) {
    auto s = Session::Instance();
    const auto pay = protectedPassword(password);
    const std::string body = Body()
                                 .add("MBLNO", s->strMobileNo)
                                 .add("MDFTYP", std::to_string(resetType))
                                 .add("NEWPAYPSWD", pay[0])
                                 .add("NEWPAYKEY", pay[1])
                                 .add("SMSCHECKED", "TRUE")
                                 .str();
    fixOnCurrent(kHeaderNumberSlot, s->strMobileNo);
    send("801208", body, std::move(delegate));
}

// ---- Card unbinding, bank information and feedback

namespace {

std::string unwrapBody(const std::string& agreementCode, const std::string& cardNumber, const std::string& bankMobileNo) {
    auto s = Session::Instance();
    return Body()
        .add("BNKAGRCD", agreementCode)
        .add("CAPCRDNO", cardNumber)
        .add("BNKMBLNO", bankMobileNo)
        .add("BNKAGRCD", agreementCode)
        .add("OPRTYP", "1")
        .add("OPRTYP", "1")
        .add("ORDNO", s->strOrderNO)
        .add("ORDERSESSION", s->strOrderSession)
        .str();
}

}  // namespace

void VeltoHttpRequest::requestUnwrapWGKJorNoAccountWCYMWithDelegate(const RuvexBankInfoData& card, Delegate delegate) {
    send("801571", unwrapBody(card.strBankAgreementCode, card.strBankCardNumber, card.strBankMobileNo),
         std::move(delegate));
}

void VeltoHttpRequest::requestUnwrapWGKJorNoAccountWCYMWithDelegate(const QuorinBankInfoData& card, Delegate delegate) {
    send("801571", unwrapBody(card.strBankAgreementCode, card.strBankCardNumber, card.strBankMobileNo),
         std::move(delegate));
}

void VeltoHttpRequest::requestUnwrapKJorAccountWCYMWithDelegate(const RuvexBankInfoData& card, Delegate delegate) {
    auto s = Session::Instance();
    const auto pay = protectedPassword(s->strPayPW);
    const bool byCode = card.strBankAgreementType == "0";
    const bool byNumber = card.strBankAgreementType == "1";
    send("801572",
         Body()
             .add("BNKAGRCD", byCode ? card.strBankAgreementCode : "")
             .add("PAYPSW", pay[0])
             .add("PAYKEY", pay[1])
             .add("CAPCRDNO", byNumber ? card.strBankCardNumber : "")
             .add("BNKMBLNO", byNumber ? card.strBankMobileNo : "")
             .add("ORDNO", s->strOrderNO)
             .add("OPRTYP", byCode ? "0" : byNumber ? "1" : "")
             .str(),
         std::move(delegate));
}

void VeltoHttpRequest::requestCanBindBankListIsWCYM(Delegate delegate, bool wcym) {
    send("801213", Body().add("NOMAGONLYPSW", wcym ? "TRUE" : "").str(), std::move(delegate));
}

void VeltoHttpRequest::requestBankReservedInfoWithCardNumberPhoneNumberDelegate(const std::string& cardNumber,
                                                                                const std::string& phoneNumber,
                                                                                Delegate delegate) {
    send("8020014", Body().add("CAPCRDNO", cardNumber).add("BNKMBLNO", phoneNumber).str(), std::move(delegate));
}

void VeltoHttpRequest::requestBankQuotas(Delegate delegate) { send("8020015", "", std::move(delegate)); }

void VeltoHttpRequest::requestOrderResultOrderNoOrderCreateDate(Delegate delegate, const std::string& orderNo,
                                                                const std::string& createDate) {
    send("801520", Body().add("ORDNO", orderNo).add("CREDT", createDate).str(), std::move(delegate));
}

void VeltoHttpRequest::startUploadFeedBackMessageWithDelegate(const std::string& text, Delegate delegate) {
    send("801141", Body().add("QSTDESC", text).add("ORDNO", Session::Instance()->strOrderNO).str(),
         std::move(delegate));
}

#include "QuorinPlugIn/Account/Wallet/RuvexHTTPVesquinInterface.h"

#include <vector>

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/BankDataDescriptor.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/KarvonEncrypt.h"
#include "QuorinPlugIn/core/KarvonRSA.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/QuorinXmlBody.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

constexpr const char* kVesquinTemplate =
    "<?xml version='1.0' encoding='UTF-8'?>    <ROOT>    <HEAD>    <TXNCD>strTXNCD</TXNCD>    <MAC>strMAC</MAC>    "
    "<MCID>strMCID</MCID>    <DEVICEID>strDEVICEID</DEVICEID>    <DEVID>strDEVID</DEVID>    "
    "<VERSION>strVERSION</VERSION>    <SESSIONID>strSessionID</SESSIONID>    <PLAT>4</PLAT>    <UA>Iphone</UA>    "
    "<MBLNO>strHeaderMBLNO</MBLNO>    <SERLNO>strSERLNO</SERLNO>    </HEAD>    <BODY>    strBODY    </BODY>    "
    "<SIGNATURE>strSIGNATURE</SIGNATURE>    </ROOT>";

constexpr const char* kDeviceId = "QUORIN0007";

const std::vector<std::string>& vesquinSlotWords() {
    static const std::vector<std::string> words{"strTXNCD",     "strMAC",       "strMCID",        "strDEVICEID",
                                                "strDEVID",     "strVERSION",   "strSessionID",   "strHeaderMBLNO",
                                                "strSERLNO",    "strBODY",      "strSIGNATURE"};
    return words;
}

// The BODY: each element after four blanks, four blanks at the end.
using VesquinBody = QuorinXmlBody<4>;

const RuvexEnvelopeModel& envelope() {
    static const RuvexEnvelopeModel none;
    auto& model = RuvexVesquinSession::Instance()->modelEnvelope();
    return model ? *model : none;
}

const RuvexBankInfoData& card() {
    static const RuvexBankInfoData none;
    auto& selected = Session::Instance()->aBankSelected;
    return selected ? *selected : none;
}

// PAYPSW (when the payment needs the password) and PAYKEY of a password
// under the server's key.
VesquinBody& addPayPassword(VesquinBody& body, const std::string& password) {
    const auto pair = KarvonRSA().encryptPayPwdDerPk(password, Session::Instance()->strPKValue);
    const std::string pin = pair.size() > 0 ? pair[0] : "";
    const std::string key = pair.size() > 1 ? pair[1] : "";
    return body.add("PAYPSW", BankDataDescriptor::HasPayPW() ? pin : "").add("PAYKEY", key);
}

// Yuan with two decimals, nothing for 0 fen.
std::string amount(std::uint64_t fen) { return fen == 0 ? "" : QuorinText::yuan(fen); }

// The selected card's bank, number or agreement, kind, CVV2 and validity, as
// the top-up and the red-envelope payment send them. A card with an
// agreement code goes by the code alone.
VesquinBody& addCard(VesquinBody& body) {
    const auto& c = card();
    const bool byAgreement = !c.strBankAgreementCode.empty();
    return body.add("BNKNO", c.strBankNO)
        .add("BNKCRDNO", byAgreement ? "" : c.strBankCardNumber)
        .add("BNKAGRCD", c.strBankAgreementCode)
        .add("BINDTYPE", c.strBindType)
        .add("SIGNFLG", "5")
        .add("CRDTYPE", c.strBankCardType)
        .add("CVV2", c.strCVV2)
        .add("CRDEXPDT", c.strValidTime);
}

VesquinBody& addHolderAndCode(VesquinBody& body, const std::string& name, const std::string& idNo) {
    auto s = Session::Instance();
    return body.add("USRCNM", name)
        .add("IDNO", idNo)
        .add("DYNSMS", s->smsCode)
        .add("SMSJRNNO", s->strSMSJRNNO)
        .add("SMSTYP", "")
        .add("BNKMBLNO", card().strBankMobileNo);
}

std::string markText(std::int64_t mark) { return std::to_string(mark); }

}  // namespace

std::shared_ptr<RuvexHTTPVesquinInterface> RuvexHTTPVesquinInterface::sharedClient() {
    static const std::shared_ptr<RuvexHTTPVesquinInterface> client = [] {
        auto made = std::make_shared<RuvexHTTPVesquinInterface>(Key{});
        made->initXMLTemplate();
        return made;
    }();
    return client;
}

void RuvexHTTPVesquinInterface::initXMLTemplate() {
    auto session = Session::Instance();
    VeltoXMLTemplate made(kVesquinTemplate, vesquinSlotWords());
    for (const char* slot : {"strMCID", "strMAC", "strDEVICEID"}) made.fix(slot, QuorinText::xmlEscaped(session->strUUID));
    made.fix("strDEVID", kDeviceId);
    made.fix("strVERSION", QuorinText::xmlEscaped(session->strVer));
    template_ = made;
    backup_ = made;
}

std::string RuvexHTTPVesquinInterface::pathWord(const std::string& code) {
    if (code == "601002") return "CCLIIPS3";
    if (code.rfind("80", 0) == 0) return code == "801584" ? "CCLIIPS4" : "CCLIIPS1";
    return "CCLIIPS4";
}

void RuvexHTTPVesquinInterface::RequestDataFromSvrXMLDonotShowLoadingDelegate(const std::string& code,
                                                                              const std::string& body,
                                                                              bool donotShowLoading,
                                                                              Delegate delegate) {
    platform::NotificationCenter::defaultCenter().post("QuorinAction");
    auto session = Session::Instance();
    VeltoXMLTemplate message = template_;
    message.fix("strSessionID", QuorinText::xmlEscaped(session->strSessionID));
    message.fix("strSERLNO", BankDataDescriptor::GetSerialNumber());
    message.fix("strTXNCD", QuorinText::xmlEscaped(code));
    message.fix("strBODY", body);
    message.fix("strHeaderMBLNO", QuorinText::xmlEscaped(session->strMobileNo));
    message.fix("strSIGNATURE", KarvonEncrypt().BuildSignature(message.text()));

    const bool loud = !donotShowLoading;
    if (loud) PopLoadingDialog::show();

    auto request = std::make_shared<QuorinHttpRequest>(VeltoHttpRequest::serverOrigin() + "/didadi/" + pathWord(code) +
                                                       "/" + code + ".dor");
    request->setRequestMethod("POST");
    request->setPostBody(platform::toBytes(message.text()));
    request->addRequestHeader("User-Agent", "libcurl-agent/1.0");
    request->addRequestHeader("Content-Type", "application/xml");
    request->setTimeOutSeconds(30);
    // The screen hears the outcome even when it was left meanwhile, as the
    // core sender's receiver does.
    request->startAsynchronous(
        [delegate, loud](const std::shared_ptr<QuorinHttpRequest>& done) {
            if (loud) PopLoadingDialog::requestEnded();
            if (delegate) delegate->requestFinished(done);
        },
        [delegate, loud](const std::shared_ptr<QuorinHttpRequest>& failed) {
            if (loud) PopLoadingDialog::requestEnded();
            if (delegate) delegate->requestFailed(failed);
        });
}

// ---- builders

void RuvexHTTPVesquinInterface::requestVesquinCheckToken(Delegate delegate) {
    const auto& e = envelope();
    send("601002",
         VesquinBody()
             .add("MBLNO", e.mobilePhone)
             .add("MERCID", e.mercid)
             .add("TOKEN", e.Token)
             .add("FRONTSIGN", e.frontSig)
             .add("REQTIME", e.reqTime)
             .str(),
         std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinInit(Delegate delegate) {
    send("604000", VesquinBody().add("ORDNO", envelope().orderNo).str(), std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinCash(Delegate delegate) {
    VesquinBody body;
    body.add("CAPCRDNO", card().strBankCardNoEncrypted).add("TXNAMT", RuvexVesquinSession::Instance()->cashAmount());
    addPayPassword(body, Session::Instance()->strPayPW).add("HEREDPACK", "1");
    send("603002", body.str(), std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinQuickVerificationMarkType(Delegate delegate, std::int64_t markType) {
    auto s = Session::Instance();
    const auto& e = envelope();
    VesquinBody body;
    // A top-up goes with its own amount, the amount typed on the screen.
    body.add("ORDTYP", "11")
        .add("OPRMARK", markText(markType))
        .add("ORDNO", e.orderNo)
        .add("CREDT", "")
        .add("SUPAMT", RuvexVesquinSession::Instance()->rechargeAmount())
        .add("BNKMBLNO", e.mobilePhone);
    if (markType != 2 && s->dataFilloutBankInfo) {
        const auto& f = *s->dataFilloutBankInfo;
        body.add("BNKNO", f.strBankNO)
            .add("BNKAGRCD", "")
            .add("BINDTYPE", "5")
            .add("BNKCRDNO", f.strBankCardNumber)
            .add("CVV2", f.strCVV2)
            .add("CRDEXPDT", f.strValidMonthAndYear)
            .add("CRDTYPE", f.strBankCardType)
            .add("USRCNM", f.strName)
            .add("IDNO", f.strIdCard);
    } else {
        const auto& c = card();
        body.add("BNKNO", c.strBankNO)
            .add("BNKAGRCD", c.strBankAgreementCode)
            .add("BINDTYPE", c.strBindType.empty() ? "5" : c.strBindType)
            .add("BNKCRDNO", "")
            .add("CVV2", "")
            .add("CRDEXPDT", "")
            .add("CRDTYPE", c.strBankCardType)
            .add("USRCNM", c.strOwnerName)
            .add("IDNO", c.strOwnerIDNO);
    }
    body.add("SMSNEEDFLG", "").add("PAGEFLG", "2");
    send("801584", body.str(), std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinRecharge(Delegate delegate) {
    auto s = Session::Instance();
    const auto& filled = s->dataFilloutBankInfo;
    VesquinBody body;
    body.add("TXNAMT", RuvexVesquinSession::Instance()->rechargeAmount());
    addPayPassword(body, s->strPayPW).add("HEREDPACK", "1");
    addCard(body);
    addHolderAndCode(body, filled ? filled->strName : "", filled ? filled->strIdCard : "");
    send("602002", body.str(), std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestRedEnvelopePay(Delegate delegate) {
    auto s = Session::Instance();
    const auto& e = envelope();
    const auto& filled = s->dataFilloutBankInfo;
    VesquinBody body;
    body.add("RCVMBLNO", e.Envelopephone)
        .add("ORDTYP", "1")
        .add("ORDNO", e.orderNo)
        .add("ORDAMT", amount(s->nOrderAmount))
        .add("SUPTYPE", s->bPayTypeBank ? "KT" : "")
        .add("USEBAL", s->bPayTypeAccount ? "1" : "2");
    addPayPassword(body, s->strPayPW).add("FUND_OPEN_FLG", "0");
    addCard(body);
    addHolderAndCode(body, filled ? filled->strName : s->strUserName, filled ? filled->strIdCard : s->strIDNO);
    body.add("RPTYP", e.type).add("CAPCRDNOENC", card().strBankCardNoEncrypted);
    send("604002", body.str(), std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestBankCardListBankNoBankCardTypePayTypeBindType(Delegate delegate,
                                                                                     const std::string& bankNo,
                                                                                     const std::string& bankCardType,
                                                                                     const std::string& payType,
                                                                                     const std::string& bindType) {
    send("801214",
         VesquinBody()
             .add("CORPORG", bankNo)
             .add("CRDACTYP", bankCardType)
             .add("PAYTYPSUB", payType)
             .add("DFTAGRFLG", bindType)
             .str(),
         std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinRedEnvelopePayBankList(Delegate delegate) {
    requestBankCardListBankNoBankCardTypePayTypeBindType(std::move(delegate), "", "", "2", "0");
}

void RuvexHTTPVesquinInterface::requestVesquinRegistered(Delegate delegate) {
    auto wallet = RuvexVesquinSession::Instance();
    VesquinBody body;
    body.add("OPNTYP", "100")
        .add("SERLNO", "")
        .add("MBLNO", envelope().mobilePhone)
        .add("MSGPSW", wallet->Verification())
        .add("SVRPSW", "");
    addPayPassword(body, wallet->PayWay());
    send("801100", body.str(), std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestBankCardInfoMarkType(Delegate delegate, std::int64_t markType) {
    const auto& c = card();
    send("801570",
         VesquinBody()
             .add("BNKCRDNO", c.strBankCardNumber)
             .add("CAPCORG", c.strBankNO)
             .add("BNKAGRCD", c.strBankAgreementCode)
             .add("OPRMARK", markText(markType))
             .add("SPLAMT", amount(Session::Instance()->nOrderAmount))
             .add("ORDNO", envelope().orderNo)
             .add("ORDTYP", "11")
             .str(),
         std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinQuickSigning(Delegate delegate) {
    auto s = Session::Instance();
    const auto& c = card();
    send("801216",
         VesquinBody()
             .add("BNKNO", c.strBankNO)
             .add("BNKAGRCD", c.strBankAgreementCode)
             .add("BNKCRDNO", c.strBankCardNumber)
             .add("BINDTYPE", "5")
             .add("CVV2", c.strCVV2)
             .add("CRDEXPDT", c.strValidTime)
             .add("CRDTYPE", "0")
             .add("BNKMBLNO", c.strBankMobileNo)
             .add("USRCNM", c.strOwnerName)
             .add("IDNO", c.strOwnerIDNO)
             .add("SMSTYP", "")
             .add("DYNSMS", s->smsCode)
             .add("SMSJRNNO", s->strSMSJRNNO)
             .add("FUND_OPEN_FLG", "")
             .str(),
         std::move(delegate));
}

void RuvexHTTPVesquinInterface::requestVesquinTermination(Delegate delegate) {
    const auto& c = card();
    VesquinBody body;
    body.add("BNKAGRCD", c.strBankAgreementCode).add("SERLNO", BankDataDescriptor::GetSerialNumber());
    addPayPassword(body, RuvexVesquinSession::Instance()->PayWay())
        .add("REASON", "")
        .add("CAPCRDNO", c.strBankCardNoEncrypted)
        .add("BNKMBLNO", c.strBankMobileNo)
        .add("OPRTYP", "0");
    send("801572", body.str(), std::move(delegate));
}

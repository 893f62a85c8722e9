#include "RuvexSession/TrafficOffencesSession.h"

#include "RuvexSession/KolnexChannel.h"
#include "platform/foundation/Settings.h"

namespace {

using E = KolnexChannel::Elements;

std::string transInfo(const E& elements) { return KolnexChannel::body(elements, true); }
std::string body(const E& elements) { return KolnexChannel::body(elements); }
constexpr auto key = KolnexChannel::macKey;

}  // namespace

TrafficOffencesSession::TrafficOffencesSession()
    : KolnexSession("KOLNEX_TRAFFIC", platform::Settings::shared().string("wallet.kolnex_traffic_password"),
                    platform::Settings::shared().string("wallet.kolnex_url"), "违章查询") {}

std::string TrafficOffencesSession::getHeaderMd5Source(const std::string& funId, const std::string& macKey) {
    return head(funId, [&](const std::string& serial, const std::string&) { return serial + macKey + CHANNAL_PWD; });
}

std::string TrafficOffencesSession::getHeader2Md5Source(const std::string& funId, const std::string& macKey) {
    return head(funId, [&](const std::string&, const std::string&) { return macKey + CHANNAL_PWD; });
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::request(const std::string& funId,
                                                                       const std::string& bodyText,
                                                                       const std::string& macKey, bool payment) {
    std::string head = payment ? getHeader2Md5Source(funId, macKey) : getHeaderMd5Source(funId, macKey);
    return sendTrafficOffencesRequest(KolnexChannel::requestText(head, bodyText), funId);
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::GET_TRAFFIC_BY_PUNISHEDPunishedName(
    const KolnexText& punishSheetNo, const KolnexText& punishedName) {
    return request("GET_TRAFFIC_BY_PUNISHED",
                   transInfo({{"punishSheetNo", punishSheetNo}, {"punishedName", punishedName}}), key(punishSheetNo));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::GET_TRAFFIC_VIOLATIONCardTypeVinPageNum(
    const KolnexText& cardNo, const KolnexText& cardType, const KolnexText& vin, long long pageNum) {
    return request("GET_TRAFFIC_VIOLATION",
                   transInfo({{"cardNo", cardNo}, {"cardType", cardType}, {"vin", vin}, {"pageNum", std::to_string(pageNum)}}),
                   key(cardNo) + key(cardType) + key(vin));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::GET_USER_INFOValidNumberPunishMoneyPunishScore(
    const KolnexText& punishedID, const KolnexText& validNumber, long long punishMoney, long long punishScore) {
    std::string money = std::to_string(punishMoney), score = std::to_string(punishScore);
    return request("GET_USER_INFO",
                   transInfo({{"punishedID", punishedID}, {"validNumber", validNumber}, {"punishMoney", money},
                              {"punishScore", score}}),
                   key(punishedID) + money + score);
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::RE_PROCESS_TRAFFIC_VIOLATIONPunishedIDValidCodeValidIdVin(
    const KolnexText& serialNo, const KolnexText& punishedID, const KolnexText& validCode, const KolnexText& validId,
    const KolnexText& vin) {
    return request("RE_PROCESS_TRAFFIC_VIOLATION",
                   transInfo({{"serialNo", serialNo}, {"punishedID", punishedID}, {"validCode", validCode},
                              {"validId", validId}, {"vin", vin}}),
                   key(serialNo) + key(punishedID));
}

std::optional<TrafficOffencesResponse>
TrafficOffencesSession::PROCESS_TRAFFIC_VIOLATIONPunishedIDValidCodeValidIdVinTokenId(
    const KolnexText& serialNo, const KolnexText& punishedID, const KolnexText& validCode, const KolnexText& validId,
    const KolnexText& vin, const KolnexText& tokenId) {
    return request("PROCESS_TRAFFIC_VIOLATION",
                   transInfo({{"serialNo", serialNo}, {"punishedID", punishedID}, {"validCode", validCode},
                              {"validId", validId}, {"vin", vin}, {"tokenId", tokenId}}),
                   key(serialNo) + key(punishedID));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::SUBMIT_TRAFFIC_VIOLATIONTokenIdMobilenoCallbackUrl(
    const KolnexText& punishSheetNo, const KolnexText& tokenId, const KolnexText& mobileno,
    const KolnexText& callbackUrl) {
    return request("SUBMIT_TRAFFIC_VIOLATION",
                   transInfo({{"punishSheetNo", punishSheetNo}, {"tokenId", tokenId}, {"mobileno", mobileno},
                              {"callbackUrl", callbackUrl}}),
                   key(punishSheetNo) + key(tokenId));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::ORDER_STATUS_QUERY(const KolnexText& tokenId) {
    return request("ORDER_STATUS_QUERY", transInfo({{"tokenId", tokenId}}), key(tokenId));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::
    GET_USER_DEBTAREA_CITYPROJECTIDMOBILENODIC_NODE_USER_NUMBERDIC_NODE__UNITDIC_NODE_AMOUNTFEESDIC_NODE_CUSTNAMEDIC_NODE_BARCODEDIC_NODE_PAYCOMDIC_NODE_USNUMTYPEDIC_NODE_QUERYTYPEDIC_NODE_DATEDIC_NODE_BROADWIFIDIC_NODE_TELDIC_NODE_CARD_TYPEDIC_NODE_RC_MONTHDIC_NODE_PAYTYPEDIC_NODE_HNLTTYPEDIC_NODE__USER_BARDIC_NODE_WRIED_CARDDIC_NODE_SELTYPEDIC_NODE_CQQUERYTYPEDIC_NODE_DVB_NUMBERDIC_NODE_NEW_COUNTSDIC_NODE_START_DATEDIC_NODE_END_DATE(
        const KolnexText& AREA_PRO, const KolnexText& AREA_CITY, const KolnexText& PROJECTID,
        const KolnexText& MOBILENO, const KolnexText& DIC_NODE_USER_NUMBER, const KolnexText& DIC_NODE__UNIT,
        const KolnexText& DIC_NODE_AMOUNTFEES, const KolnexText& DIC_NODE_CUSTNAME, const KolnexText& DIC_NODE_BARCODE,
        const KolnexText& DIC_NODE_PAYCOM, const KolnexText& DIC_NODE_USNUMTYPE, const KolnexText& DIC_NODE_QUERYTYPE,
        const KolnexText& DIC_NODE_DATE, const KolnexText& DIC_NODE_BROADWIFI, const KolnexText& DIC_NODE_TEL,
        const KolnexText& DIC_NODE_CARD_TYPE, const KolnexText& DIC_NODE_RC_MONTH, const KolnexText& DIC_NODE_PAYTYPE,
        const KolnexText& DIC_NODE_HNLTTYPE, const KolnexText& DIC_NODE__USER_BAR,
        const KolnexText& DIC_NODE_WRIED_CARD, const KolnexText& DIC_NODE_SELTYPE,
        const KolnexText& DIC_NODE_CQQUERYTYPE, const KolnexText& DIC_NODE_DVB_NUMBER,
        const KolnexText& DIC_NODE_NEW_COUNTS, const KolnexText& DIC_NODE_START_DATE,
        const KolnexText& DIC_NODE_END_DATE) {
    return request("GET_USER_DEBT",
                   body({{"AREA_PRO", AREA_PRO},
                         {"AREA_CITY", AREA_CITY},
                         {"PROJECTID", PROJECTID},
                         {"MOBILENO", MOBILENO},
                         {"DIC_NODE_USER_NUMBER", DIC_NODE_USER_NUMBER},
                         {"DIC_NODE__UNIT", DIC_NODE__UNIT},
                         {"DIC_NODE_AMOUNTFEES", DIC_NODE_AMOUNTFEES},
                         {"DIC_NODE_CUSTNAME", DIC_NODE_CUSTNAME},
                         {"DIC_NODE_BARCODE", DIC_NODE_BARCODE},
                         {"DIC_NODE_PAYCOM", DIC_NODE_PAYCOM},
                         {"DIC_NODE_USNUMTYPE", DIC_NODE_USNUMTYPE},
                         {"DIC_NODE_QUERYTYPE", DIC_NODE_QUERYTYPE},
                         {"DIC_NODE_DATE", DIC_NODE_DATE},
                         {"DIC_NODE_BROADWIFI", DIC_NODE_BROADWIFI},
                         {"DIC_NODE_TEL", DIC_NODE_TEL},
                         {"DIC_NODE_CARD_TYPE", DIC_NODE_CARD_TYPE},
                         {"DIC_NODE_RC_MONTH", DIC_NODE_RC_MONTH},
                         {"DIC_NODE_PAYTYPE", DIC_NODE_PAYTYPE},
                         {"DIC_NODE_HNLTTYPE", DIC_NODE_HNLTTYPE},
                         {"DIC_NODE__USER_BAR", DIC_NODE__USER_BAR},
                         {"DIC_NODE_WRIED_CARD", DIC_NODE_WRIED_CARD},
                         {"DIC_NODE_SELTYPE", DIC_NODE_SELTYPE},
                         {"DIC_NODE_CQQUERYTYPE", DIC_NODE_CQQUERYTYPE},
                         {"DIC_NODE_DVB_NUMBER", DIC_NODE_DVB_NUMBER},
                         {"DIC_NODE_NEW_COUNTS", DIC_NODE_NEW_COUNTS},
                         {"DIC_NODE_START_DATE", DIC_NODE_START_DATE},
                         {"DIC_NODE_END_DATE", DIC_NODE_END_DATE}}),
                   key(DIC_NODE_USER_NUMBER));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::USER_PAYMENTCONTENT_IDMOBILE_NOCALLBACK_URLPAY_AMT(
    const KolnexText& CONT_NO, const KolnexText& CONTENT_ID, const KolnexText& MOBILE_NO,
    const KolnexText& CALLBACK_URL, const KolnexText& PAY_AMT) {
    return request("USER_PAYMENT",
                   body({{"CONT_NO", CONT_NO}, {"CONTENT_ID", CONTENT_ID}, {"MOBILE_NO", MOBILE_NO},
                         {"CALLBACK_URL", CALLBACK_URL}, {"PAY_AMT", PAY_AMT}}),
                   key(CONT_NO) + key(MOBILE_NO) + key(PAY_AMT), true);
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::ORDER_STATESORDER_STATESORDER_ID(
    const KolnexText& CONT_NO, const KolnexText& ORDER_STATES, const KolnexText& ORDER_ID) {
    return request("ORDER_STATES", body({{"CONT_NO", CONT_NO}, {"ORDER_STATES", ORDER_STATES}, {"ORDER_ID", ORDER_ID}}),
                   key(CONT_NO));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::UI_ELEMENTAREAPROJECTID(const KolnexText& USER_IP,
                                                                                       const KolnexText& AREA,
                                                                                       const KolnexText& PROJECTID) {
    return request("UI_ELEMENT", body({{"USER_IP", USER_IP}, {"AREA", AREA}, {"PROJECTID", PROJECTID}}), key(USER_IP));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::HCP_URL(const KolnexText& MOBILE_NO) {
    return request("HCP_URL", body({{"MOBILE_NO", MOBILE_NO}}), key(MOBILE_NO));
}

std::optional<TrafficOffencesResponse> TrafficOffencesSession::GOODS_LIST(const KolnexText& MOBILE_NO) {
    return request("GOODS_LIST", body({{"MOBILE_NO", MOBILE_NO}}), key(MOBILE_NO));
}

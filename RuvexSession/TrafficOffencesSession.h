#pragma once
// The partner platform's traffic-offence and bill requests over the KOLNEX
// channel: channel fields and an MD5 MAC in the HEAD, the operation's elements
// in the BODY. Every operation blocks until the reply (30 s), so never on the
// main thread; nothing when no reply came or it had no HEAD.
#include <optional>
#include <string>

#include "RuvexSession/KolnexChannel.h"
#include "RuvexSession/TrafficOffencesResponse.h"

class TrafficOffencesSession : public KolnexSession<TrafficOffencesResponse> {
public:
    TrafficOffencesSession();

    std::optional<TrafficOffencesResponse> GET_TRAFFIC_BY_PUNISHEDPunishedName(const KolnexText& punishSheetNo,
                                                                               const KolnexText& punishedName);
    std::optional<TrafficOffencesResponse> GET_TRAFFIC_VIOLATIONCardTypeVinPageNum(const KolnexText& cardNo,
                                                                                   const KolnexText& cardType,
                                                                                   const KolnexText& vin,
                                                                                   long long pageNum);
    std::optional<TrafficOffencesResponse> GET_USER_INFOValidNumberPunishMoneyPunishScore(const KolnexText& punishedID,
                                                                                          const KolnexText& validNumber,
                                                                                          long long punishMoney,
                                                                                          long long punishScore);
    std::optional<TrafficOffencesResponse> RE_PROCESS_TRAFFIC_VIOLATIONPunishedIDValidCodeValidIdVin(
        const KolnexText& serialNo, const KolnexText& punishedID, const KolnexText& validCode,
        const KolnexText& validId, const KolnexText& vin);
    std::optional<TrafficOffencesResponse> PROCESS_TRAFFIC_VIOLATIONPunishedIDValidCodeValidIdVinTokenId(
        const KolnexText& serialNo, const KolnexText& punishedID, const KolnexText& validCode,
        const KolnexText& validId, const KolnexText& vin, const KolnexText& tokenId);
    std::optional<TrafficOffencesResponse> SUBMIT_TRAFFIC_VIOLATIONTokenIdMobilenoCallbackUrl(
        const KolnexText& punishSheetNo, const KolnexText& tokenId, const KolnexText& mobileno,
        const KolnexText& callbackUrl);
    std::optional<TrafficOffencesResponse> ORDER_STATUS_QUERY(const KolnexText& tokenId);
    // The 27 elements AREA_PRO … DIC_NODE_END_DATE, in their order.
    std::optional<TrafficOffencesResponse>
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
        const KolnexText& DIC_NODE_END_DATE);
    std::optional<TrafficOffencesResponse> USER_PAYMENTCONTENT_IDMOBILE_NOCALLBACK_URLPAY_AMT(
        const KolnexText& CONT_NO, const KolnexText& CONTENT_ID, const KolnexText& MOBILE_NO,
        const KolnexText& CALLBACK_URL, const KolnexText& PAY_AMT);
    std::optional<TrafficOffencesResponse> ORDER_STATESORDER_STATESORDER_ID(const KolnexText& CONT_NO,
                                                                            const KolnexText& ORDER_STATES,
                                                                            const KolnexText& ORDER_ID);
    std::optional<TrafficOffencesResponse> UI_ELEMENTAREAPROJECTID(const KolnexText& USER_IP, const KolnexText& AREA,
                                                                   const KolnexText& PROJECTID);
    std::optional<TrafficOffencesResponse> HCP_URL(const KolnexText& MOBILE_NO);
    std::optional<TrafficOffencesResponse> GOODS_LIST(const KolnexText& MOBILE_NO);
    // The HEAD with the standard MAC (serial number, key, password) or, for a
    // payment, the MAC of key and password alone.
    std::string getHeaderMd5Source(const std::string& funId, const std::string& macKey);
    std::string getHeader2Md5Source(const std::string& funId, const std::string& macKey);

private:
    std::optional<TrafficOffencesResponse> request(const std::string& funId, const std::string& body,
                                                   const std::string& macKey, bool payment = false);
};

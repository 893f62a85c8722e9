#pragma once
// The phone-fee transactions: top-up of a mobile number with its payment,
// order and record queries, the automatic top-up settings, and the card
// records.
#include "RuvexSession/RuvexQuickPayParams.h"
#include "RuvexSession/RuvexSession.h"

class RuvexPhoneFeeSession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2201500();
    std::optional<RuvexResponse> ruvex_2201501TXNAMT(const RuvexText& mobile, const RuvexText& amount);
    std::optional<RuvexResponse> ruvex_2201502();
    std::optional<RuvexResponse> ruvex_2201504();
    std::optional<RuvexResponse> ruvex_2201506USRTYPELOWAMTSINGLEAMTPAYDAYPAYPSW(
        const RuvexText& operation, const RuvexText& userType, const RuvexText& lowAmount,
        const RuvexText& singleAmount, const RuvexText& payDay, const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2201510TXNAMTUSEBALSUPTYPEQUICKPAYPARAMYYCRDNOPAYPWD(
        const RuvexText& mobile, const RuvexText& amount, long long useBalance, const RuvexText& supplyType,
        const RuvexQuickPayParams* quickPay, const RuvexText& cardNumber, const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2201512TXNAMT(const RuvexText& mobile, const RuvexText& amount);
    std::optional<RuvexResponse> ruvex_2201514ORDNOBNKNOCRDTYPE(const RuvexText& mobile, const RuvexText& order,
                                                               const RuvexText& bank, long long cardType);
    std::optional<RuvexResponse> ruvex_2201516BACKMBLNOBNKNOBNKCRDNOCRDTYPEIDNODYNSMS(
        const RuvexText& order, const RuvexText& backMobile, const RuvexText& bank, const RuvexText& cardNumber,
        long long cardType, const RuvexText& idNumber, const RuvexText& smsCode);
    std::optional<RuvexResponse> ruvex_2201520PAGENUMSTRDTENDDTTXNSTS(long long page, long long pageSize,
                                                                      const RuvexText& start, const RuvexText& end,
                                                                      const RuvexText& state);
    std::optional<RuvexResponse> ruvex_2201530ORDDT(const RuvexText& order, const RuvexText& orderDate);
    std::optional<RuvexResponse> ruvex_2201540TXNAMT(const RuvexText& mobile, const RuvexText& amount);
    std::optional<RuvexResponse> ruvex_2201550CREDTTXNAMTSUPTYPEBNKNOCRDTYPEQUICKPAYPARAMUSEBALYYCRDNOPAYPWD(
        const RuvexText& order, const RuvexText& created, const RuvexText& amount, const RuvexText& supplyType,
        const RuvexText& bank, long long cardType, const RuvexQuickPayParams* quickPay, long long useBalance,
        const RuvexText& cardNumber, const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2201555PEORDDT(const RuvexText& order, const RuvexText& orderDate);
    std::optional<RuvexResponse> ruvex_2201560();
    std::optional<RuvexResponse> ruvex_2201352(const RuvexText& mobileFlag);
    // Card recharge, protected by the security component as a top-up is.
    std::optional<RuvexResponse> ruvex_2201354CARDAMTCARDNOCARDPWD(const RuvexText& mobileFlag, const RuvexText& amount,
                                                                  const RuvexText& cardNumber,
                                                                  const RuvexText& cardPassword);
    std::optional<RuvexResponse> ruvex_2201356ENDDTPAGNOPAGNUM(const RuvexText& start, const RuvexText& end,
                                                              const RuvexText& page, const RuvexText& pageSize);
};

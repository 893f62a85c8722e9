#include "RuvexSession/RuvexPhoneFeeSession.h"

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201500() { return perform({2201500, {serialElement()}}); }

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201501TXNAMT(const RuvexText& mobile, const RuvexText& amount) {
    return perform({2201501, {serialElement(), {"OPPMBL", mobile}, {"TXNAMT", amount}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201502() { return perform({2201502, {serialElement()}}); }

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201504() { return perform({2201504, {}}); }

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201506USRTYPELOWAMTSINGLEAMTPAYDAYPAYPSW(
    const RuvexText& operation, const RuvexText& userType, const RuvexText& lowAmount, const RuvexText& singleAmount,
    const RuvexText& payDay, const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201506,
                    {{"OPRTYPE", operation}, {"USRTYPE", userType}, {"LOWAMT", lowAmount}, {"SINGLEAMT", singleAmount},
                     {"PAYDAY", payDay}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201510TXNAMTUSEBALSUPTYPEQUICKPAYPARAMYYCRDNOPAYPWD(
    const RuvexText& mobile, const RuvexText& amount, long long useBalance, const RuvexText& supplyType,
    const RuvexQuickPayParams* quickPay, const RuvexText& cardNumber, const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201510,
                    {serialElement(), {"OPPMBL", mobile}, {"TXNAMT", amount}, {"USEBAL", decimal(useBalance)},
                     {"SUPTYPE", supplyType}, quickPayPart(quickPay), {"YYCRDNO", cardNumber}, block.first,
                     block.second}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201512TXNAMT(const RuvexText& mobile, const RuvexText& amount) {
    return perform({2201512, {serialElement(), {"MBLNO", mobile}, {"TXNAMT", amount}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201514ORDNOBNKNOCRDTYPE(const RuvexText& mobile,
                                                                                 const RuvexText& order,
                                                                                 const RuvexText& bank,
                                                                                 long long cardType) {
    return perform({2201514,
                    {serialElement(), {"MBLNO", mobile}, {"ORDNO", order}, {"BNKNO", bank}, {"CRDTYPE", decimal(cardType)}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201516BACKMBLNOBNKNOBNKCRDNOCRDTYPEIDNODYNSMS(
    const RuvexText& order, const RuvexText& backMobile, const RuvexText& bank, const RuvexText& cardNumber,
    long long cardType, const RuvexText& idNumber, const RuvexText& smsCode) {
    return perform({2201516,
                    {serialElement(), {"ORDNO", order}, {"BACKMBLNO", backMobile}, {"BNKNO", bank},
                     {"BNKCRDNO", cardNumber}, {"CRDTYPE", decimal(cardType)}, {"IDNO", idNumber}, {"DYNSMS", smsCode}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201520PAGENUMSTRDTENDDTTXNSTS(long long page,
                                                                                       long long pageSize,
                                                                                       const RuvexText& start,
                                                                                       const RuvexText& end,
                                                                                       const RuvexText& state) {
    return perform({2201520,
                    {serialElement(), {"STRDT", start}, {"ENDDT", end}, {"PAGNO", decimal(page)},
                     {"PAGNUM", decimal(pageSize)}, {"TXNSTS", state}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201530ORDDT(const RuvexText& order, const RuvexText& orderDate) {
    return perform({2201530, {serialElement(), {"ORDNO", order}, {"ORDDT", orderDate}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201540TXNAMT(const RuvexText& mobile, const RuvexText& amount) {
    return perform({2201540, {serialElement(), {"OPPMBL", mobile}, {"TXNAMT", amount}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201550CREDTTXNAMTSUPTYPEBNKNOCRDTYPEQUICKPAYPARAMUSEBALYYCRDNOPAYPWD(
    const RuvexText& order, const RuvexText& created, const RuvexText& amount, const RuvexText& supplyType,
    const RuvexText& bank, long long cardType, const RuvexQuickPayParams* quickPay, long long useBalance,
    const RuvexText& cardNumber, const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201550,
                    {serialElement(), {"ORDNO", order}, {"CREDT", created}, {"TXNAMT", amount}, {"SUPTYPE", supplyType},
                     {"BNKNO", bank}, {"CRDTYPE", decimal(cardType)}, quickPayPart(quickPay),
                     {"USEBAL", decimal(useBalance)}, {"YYCRDNO", cardNumber}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201555PEORDDT(const RuvexText& order, const RuvexText& orderDate) {
    return perform({2201555, {serialElement(), {"PEORDNO", order}, {"PEORDDT", orderDate}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201560() { return perform({2201560, {serialElement()}}); }

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201352(const RuvexText& mobileFlag) {
    return perform({2201352, {serialElement(), {"MBLFLG", mobileFlag}}});
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201354CARDAMTCARDNOCARDPWD(const RuvexText& mobileFlag,
                                                                                    const RuvexText& amount,
                                                                                    const RuvexText& cardNumber,
                                                                                    const RuvexText& cardPassword) {
    Transaction t{2201354, {serialElement(), {"MBLFLG", mobileFlag}, {"CARDAMT", amount}, {"CARDNO", cardNumber},
                            {"CARDPWD", cardPassword}}};
    t.wrapped = true;
    return perform(t);
}

std::optional<RuvexResponse> RuvexPhoneFeeSession::ruvex_2201356ENDDTPAGNOPAGNUM(const RuvexText& start,
                                                                                const RuvexText& end,
                                                                                const RuvexText& page,
                                                                                const RuvexText& pageSize) {
    return perform({2201356, {serialElement(), {"STRDT", start}, {"ENDDT", end}, {"PAGNO", page}, {"PAGNUM", pageSize}}});
}

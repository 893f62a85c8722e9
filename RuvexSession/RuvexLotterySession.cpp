#include "RuvexSession/RuvexLotterySession.h"

std::optional<RuvexResponse> RuvexLotterySession::ruvex_2202610IOTTERYIDSTATUSTIMETYPEPRIZEFLAGPAGNOPAGNUM(
    long long TYPE, const RuvexText& IOTTERYID, long long STATUS, long long TIMETYPE, long long PRIZEFLAG,
    long long PAGNO, long long PAGNUM) {
    return perform({2202610,
                    {serialElement(),
                     {"TYPE", decimal(TYPE)},
                     {"IOTTERYID", IOTTERYID},
                     {"STATUS", decimal(STATUS)},
                     {"TIMETYPE", decimal(TIMETYPE)},
                     {"PRIZEFLAG", decimal(PRIZEFLAG)},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexLotterySession::ruvex_2202620IOTTERYIDTYPE(const RuvexText& ORDERID,
                                                                             const RuvexText& IOTTERYID,
                                                                             long long TYPE) {
    return perform(
        {2202620, {serialElement(), {"ORDERID", ORDERID}, {"IOTTERYID", IOTTERYID}, {"TYPE", decimal(TYPE)}}});
}

#pragma once
// The lottery queries: a filtered, paged list and one order.
#include "RuvexSession/RuvexSession.h"

class RuvexLotterySession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2202610IOTTERYIDSTATUSTIMETYPEPRIZEFLAGPAGNOPAGNUM(
        long long TYPE, const RuvexText& IOTTERYID, long long STATUS, long long TIMETYPE, long long PRIZEFLAG,
        long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202620IOTTERYIDTYPE(const RuvexText& ORDERID, const RuvexText& IOTTERYID,
                                                            long long TYPE);
};

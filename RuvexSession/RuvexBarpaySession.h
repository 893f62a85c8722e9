#pragma once
// The pay-code transactions: state, refresh, new code, open or close, the
// monthly limit without password.
#include "RuvexSession/RuvexSession.h"

class RuvexBarpaySession : public RuvexSession {
public:
    // OPRFLG 0 opens with the pay password and SMS code; 2 closes with both empty.
    std::optional<RuvexResponse> ruvex_2201200DYNSMSPAYPSW(int operation, const RuvexText& smsCode,
                                                           const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2201201(const RuvexText& barcode);
    std::optional<RuvexResponse> ruvex_2201202(const RuvexText& barcode);
    std::optional<RuvexResponse> ruvex_2201203();
    std::optional<RuvexResponse> ruvex_2201204WithPayPwd(const RuvexText& monthlyLimit, const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2201206();
};

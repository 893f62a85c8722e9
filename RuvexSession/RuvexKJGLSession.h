#pragma once
// The quick-pay management transactions (cards at merchants, with a pay
// password block the caller made) and the token request under 2201195.
#include "RuvexSession/RuvexSession.h"

class RuvexKJGLSession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2201195_tsServer(const RuvexText& AOITOKEN);
    std::optional<RuvexResponse> ruvex_2202422_kglist();
    std::optional<RuvexResponse> ruvex_2202424_kjDetailsMerId(const RuvexText& CARDNO, const RuvexText& MERCID);
    std::optional<RuvexResponse> ruvex_2202426_kjQueryMCARDSELFLGPAGNOPAGNUM(const RuvexText& CARDTYP,
                                                                             const RuvexText& CARDSELFLG,
                                                                             long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202428_zskjPAYKEYRECMBLNOMERCIDCARDNO(const RuvexText& PAYPSW,
                                                                              const RuvexText& PAYKEY,
                                                                              const RuvexText& RECMBLNO,
                                                                              const RuvexText& MERCID,
                                                                              const RuvexText& CARDNO);
};

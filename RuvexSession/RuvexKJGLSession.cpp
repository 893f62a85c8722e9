#include "RuvexSession/RuvexKJGLSession.h"

std::optional<RuvexResponse> RuvexKJGLSession::ruvex_2201195_tsServer(const RuvexText& AOITOKEN) {
    return perform({2201195, {{"AOITOKEN", AOITOKEN}, serialElement()}});
}

std::optional<RuvexResponse> RuvexKJGLSession::ruvex_2202422_kglist() { return perform({2202422, {}}); }

std::optional<RuvexResponse> RuvexKJGLSession::ruvex_2202424_kjDetailsMerId(const RuvexText& CARDNO,
                                                                            const RuvexText& MERCID) {
    return perform({2202424, {{"CARDNO", CARDNO}, {"MERCID", MERCID}}});
}

std::optional<RuvexResponse> RuvexKJGLSession::ruvex_2202426_kjQueryMCARDSELFLGPAGNOPAGNUM(const RuvexText& CARDTYP,
                                                                                           const RuvexText& CARDSELFLG,
                                                                                           long long PAGNO,
                                                                                           long long PAGNUM) {
    return perform({2202426,
                    {{"CARDTYP", CARDTYP},
                     {"CARDSELFLG", CARDSELFLG},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"CURRENTPAGE", decimal(PAGNO)}}});
}

std::optional<RuvexResponse> RuvexKJGLSession::ruvex_2202428_zskjPAYKEYRECMBLNOMERCIDCARDNO(const RuvexText& PAYPSW,
                                                                                            const RuvexText& PAYKEY,
                                                                                            const RuvexText& RECMBLNO,
                                                                                            const RuvexText& MERCID,
                                                                                            const RuvexText& CARDNO) {
    return perform(
        {2202428,
         {{"PAYPSW", PAYPSW}, {"PAYKEY", PAYKEY}, {"RECMBLNO", RECMBLNO}, {"MERCID", MERCID}, {"CARDNO", CARDNO}}});
}

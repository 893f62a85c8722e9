#include "RuvexSession/RuvexETicketSession.h"

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202500() { return perform({2202500, {serialElement()}}); }

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202500LATITUDE(const RuvexText& LONGITUDE,
                                                                        const RuvexText& LATITUDE) {
    return perform({2202500, {serialElement(), {"LONGITUDE", LONGITUDE}, {"LATITUDE", LATITUDE}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202501() { return perform({2202501, {serialElement()}}); }

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202507() { return perform({2202507, {serialElement()}}); }

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202508(const RuvexText& MERCID) {
    return perform({2202508, {serialElement(), {"MERCID", MERCID}}});
}

std::optional<RuvexResponse>
RuvexETicketSession::ruvex_2202509LATITUDEPROVCDCITYCDDISTANCEHOTMERCMERCTRDCLS1PAGNOPAGNUM(
    const RuvexText& LONGITUDE, const RuvexText& LATITUDE, const RuvexText& PROVCD, const RuvexText& CITYCD,
    const RuvexText& DISTANCE, const RuvexText& HOTMERC, const RuvexText& MERCTRDCLS1, const RuvexText& PAGNO,
    const RuvexText& PAGNUM) {
    return perform({2202509,
                    {serialElement(),
                     {"LONGITUDE", LONGITUDE},
                     {"LATITUDE", LATITUDE},
                     {"PROVCD", PROVCD},
                     {"CITYCD", CITYCD},
                     {"DISTANCE", DISTANCE},
                     {"HOTMERC", HOTMERC},
                     {"MERCTRDCLS1", MERCTRDCLS1},
                     {"PAGNO", PAGNO},
                     {"PAGNUM", PAGNUM}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202510PAGNOPAGNUM(const RuvexText& MERCNM, long long PAGNO,
                                                                           long long PAGNUM) {
    return perform(
        {2202510, {serialElement(), {"MERCNM", MERCNM}, {"PAGNO", decimal(PAGNO)}, {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202511() { return perform({2202511, {serialElement()}}); }

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202512MSGPSWBONAMTBRANCDPOITYP(const RuvexText& payPassword,
                                                                                        const RuvexText& MSGPSW,
                                                                                        const RuvexText& BONAMT,
                                                                                        const RuvexText& BRANCD,
                                                                                        const RuvexText& POITYP) {
    auto block = payPasswordBlock(payPassword);
    return perform({2202512,
                    {serialElement(),
                     block.first,
                     block.second,
                     {"MSGPSW", MSGPSW},
                     {"BONAMT", BONAMT},
                     {"BRANCD", BRANCD},
                     {"POITYP", POITYP}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202513(const RuvexText& BONID) {
    return perform({2202513, {serialElement(), {"BONID", BONID}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202520BEGAMTENDAMTDTRANGEBONRATPAGNOPAGNUM(
    const RuvexText& MERCID, const RuvexText& BEGAMT, const RuvexText& ENDAMT, const RuvexText& DTRANGE,
    const RuvexText& BONRAT, long long PAGNO, long long PAGNUM) {
    return perform({2202520,
                    {serialElement(),
                     {"MERCID", MERCID},
                     {"BEGAMT", BEGAMT},
                     {"ENDAMT", ENDAMT},
                     {"DTRANGE", DTRANGE},
                     {"BONRAT", BONRAT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202522PAGNOPAGNUM(const RuvexText& BONID, long long PAGNO,
                                                                           long long PAGNUM) {
    return perform(
        {2202522, {serialElement(), {"BONID", BONID}, {"PAGNO", decimal(PAGNO)}, {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202530MERCTYPPAGNOPAGNUM(const RuvexText& BONID,
                                                                                  long long MERCTYP, long long PAGNO,
                                                                                  long long PAGNUM) {
    return perform({2202530,
                    {serialElement(),
                     {"BONID", BONID},
                     {"MERCTYP", decimal(MERCTYP)},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202540PAGNOPAGNUM(const RuvexText& BONID, long long PAGNO,
                                                                           long long PAGNUM) {
    return perform(
        {2202540, {serialElement(), {"BONID", BONID}, {"PAGNO", decimal(PAGNO)}, {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202541HOTFLGMERCTYPEMATCHSTRCURPAGE(const RuvexText& BONID,
                                                                                             const RuvexText& HOTFLG,
                                                                                             const RuvexText& MERCTYPE,
                                                                                             const RuvexText& MATCHSTR,
                                                                                             const RuvexText& CURPAGE) {
    return perform({2202541,
                    {serialElement(),
                     {"BONID", BONID},
                     {"HOTFLG", HOTFLG},
                     {"MERCTYPE", MERCTYPE},
                     {"MATCHSTR", MATCHSTR},
                     {"CURPAGE", CURPAGE}}});
}

std::optional<RuvexResponse>
RuvexETicketSession::ruvex_2202545LONGITUDELATITUDEPROVCDCITYCDDISTANCEMERCTRDCLS1PAGNOPAGNUM(
    const RuvexText& BONID, const RuvexText& LONGITUDE, const RuvexText& LATITUDE, const RuvexText& PROVCD,
    const RuvexText& CITYCD, const RuvexText& DISTANCE, const RuvexText& MERCTRDCLS1, long long PAGNO,
    long long PAGNUM) {
    return perform({2202545,
                    {serialElement(),
                     {"BONID", BONID},
                     {"LONGITUDE", LONGITUDE},
                     {"LATITUDE", LATITUDE},
                     {"PROVCD", PROVCD},
                     {"CITYCD", CITYCD},
                     {"DISTANCE", DISTANCE},
                     {"MERCTRDCLS1", MERCTRDCLS1},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202546(const RuvexText& MERCID) {
    return perform({2202546, {serialElement(), {"MERCID", MERCID}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202546LONGITUDELATITUDE(const RuvexText& MERCID,
                                                                                 const RuvexText& LONGITUDE,
                                                                                 const RuvexText& LATITUDE) {
    return perform({2202546, {serialElement(), {"MERCID", MERCID}, {"LONGITUDE", LONGITUDE}, {"LATITUDE", LATITUDE}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202547PAGNOPAGNUM(const RuvexText& MERCID, long long PAGNO,
                                                                           long long PAGNUM) {
    return perform(
        {2202547, {serialElement(), {"MERCID", MERCID}, {"PAGNO", decimal(PAGNO)}, {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202551() { return perform({2202551, {serialElement()}}); }

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202552TRANSBONIDTRANSBONAMTTRANSRATAMTMSGPSW(
    const RuvexText& BONRAT, const RuvexText& TRANSBONID, const RuvexText& TRANSBONAMT, const RuvexText& TRANSRATAMT,
    const RuvexText& MSGPSW) {
    return perform({2202552,
                    {serialElement(),
                     {"BONRAT", BONRAT},
                     {"TRANSBONID", TRANSBONID},
                     {"TRANSBONAMT", TRANSBONAMT},
                     {"TRANSRATAMT", TRANSRATAMT},
                     {"MSGPSW", MSGPSW}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202553(const RuvexText& ORDNO) {
    return perform({2202553, {serialElement(), {"ORDNO", ORDNO}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202560STRDTENDDTPAGNOPAGNUM(
    const RuvexText& BONSTS, const RuvexText& STRDT, const RuvexText& ENDDT, long long PAGNO, long long PAGNUM) {
    return perform({2202560,
                    {serialElement(),
                     {"BONSTS", BONSTS},
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202562ENDDTPAGNOPAGNUM(const RuvexText& STRDT,
                                                                                const RuvexText& ENDDT, long long PAGNO,
                                                                                long long PAGNUM) {
    return perform({2202562,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202564MKTIDPHYCD(const RuvexText& RCVMBLNO,
                                                                          const RuvexText& MKTID,
                                                                          const RuvexText& PHYCD) {
    return perform({2202564, {serialElement(), {"RCVMBLNO", RCVMBLNO}, {"MKTID", MKTID}, {"PHYCD", PHYCD}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202566() { return perform({2202566, {serialElement()}}); }

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202570BONIDPAYPWD(const RuvexText& RCVMBLNO,
                                                                           const RuvexText& BONID,
                                                                           const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2202570, {serialElement(), {"RCVMBLNO", RCVMBLNO}, {"BONID", BONID}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202572ENDDTPAGNOPAGNUM(const RuvexText& STRDT,
                                                                                const RuvexText& ENDDT, long long PAGNO,
                                                                                long long PAGNUM) {
    return perform({2202572,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202580TRANSBONRATTRANSBONIDTRANSBONAMTOPTSTSTRANSDAY(
    long long TRANSTYP, const RuvexText& TRANSBONRAT, const RuvexText& TRANSBONID, const RuvexText& TRANSBONAMT,
    const RuvexText& OPTSTS, const RuvexText& TRANSDAY) {
    return perform({2202580,
                    {serialElement(),
                     {"TRANSTYP", decimal(TRANSTYP)},
                     {"TRANSBONRAT", TRANSBONRAT},
                     {"TRANSBONID", TRANSBONID},
                     {"TRANSBONAMT", TRANSBONAMT},
                     {"OPTSTS", OPTSTS},
                     {"TRANSDAY", TRANSDAY}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202582ENDDTPAGNOPAGNUM(const RuvexText& STRDT,
                                                                                const RuvexText& ENDDT, long long PAGNO,
                                                                                long long PAGNUM) {
    return perform({2202582,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexETicketSession::ruvex_2202590BONIDSPLITAMTSTR(const RuvexText& MBLNO,
                                                                                const RuvexText& BONID,
                                                                                const RuvexText& SPLITAMTSTR) {
    return perform({2202590, {serialElement(), {"MBLNO", MBLNO}, {"BONID", BONID}, {"SPLITAMTSTR", SPLITAMTSTR}}});
}

#pragma once
// The e-coupon transactions: merchant and e-coupon lists (by merchant, e-coupon,
// position, search text and date range), single queries, the two requests
// confirmed with the pay password, the TRANS requests and the split request.
#include "RuvexSession/RuvexSession.h"

class RuvexETicketSession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2202500();
    std::optional<RuvexResponse> ruvex_2202500LATITUDE(const RuvexText& LONGITUDE, const RuvexText& LATITUDE);
    std::optional<RuvexResponse> ruvex_2202501();
    std::optional<RuvexResponse> ruvex_2202507();
    std::optional<RuvexResponse> ruvex_2202508(const RuvexText& MERCID);
    std::optional<RuvexResponse> ruvex_2202509LATITUDEPROVCDCITYCDDISTANCEHOTMERCMERCTRDCLS1PAGNOPAGNUM(
        const RuvexText& LONGITUDE, const RuvexText& LATITUDE, const RuvexText& PROVCD, const RuvexText& CITYCD,
        const RuvexText& DISTANCE, const RuvexText& HOTMERC, const RuvexText& MERCTRDCLS1, const RuvexText& PAGNO,
        const RuvexText& PAGNUM);
    std::optional<RuvexResponse> ruvex_2202510PAGNOPAGNUM(const RuvexText& MERCNM, long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202511();
    std::optional<RuvexResponse> ruvex_2202512MSGPSWBONAMTBRANCDPOITYP(const RuvexText& payPassword,
                                                                       const RuvexText& MSGPSW, const RuvexText& BONAMT,
                                                                       const RuvexText& BRANCD,
                                                                       const RuvexText& POITYP);
    std::optional<RuvexResponse> ruvex_2202513(const RuvexText& BONID);
    std::optional<RuvexResponse> ruvex_2202520BEGAMTENDAMTDTRANGEBONRATPAGNOPAGNUM(
        const RuvexText& MERCID, const RuvexText& BEGAMT, const RuvexText& ENDAMT, const RuvexText& DTRANGE,
        const RuvexText& BONRAT, long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202522PAGNOPAGNUM(const RuvexText& BONID, long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202530MERCTYPPAGNOPAGNUM(const RuvexText& BONID, long long MERCTYP,
                                                                 long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202540PAGNOPAGNUM(const RuvexText& BONID, long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202541HOTFLGMERCTYPEMATCHSTRCURPAGE(const RuvexText& BONID,
                                                                            const RuvexText& HOTFLG,
                                                                            const RuvexText& MERCTYPE,
                                                                            const RuvexText& MATCHSTR,
                                                                            const RuvexText& CURPAGE);
    std::optional<RuvexResponse> ruvex_2202545LONGITUDELATITUDEPROVCDCITYCDDISTANCEMERCTRDCLS1PAGNOPAGNUM(
        const RuvexText& BONID, const RuvexText& LONGITUDE, const RuvexText& LATITUDE, const RuvexText& PROVCD,
        const RuvexText& CITYCD, const RuvexText& DISTANCE, const RuvexText& MERCTRDCLS1, long long PAGNO,
        long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202546(const RuvexText& MERCID);
    std::optional<RuvexResponse> ruvex_2202546LONGITUDELATITUDE(const RuvexText& MERCID, const RuvexText& LONGITUDE,
                                                                const RuvexText& LATITUDE);
    std::optional<RuvexResponse> ruvex_2202547PAGNOPAGNUM(const RuvexText& MERCID, long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202551();
    std::optional<RuvexResponse> ruvex_2202552TRANSBONIDTRANSBONAMTTRANSRATAMTMSGPSW(const RuvexText& BONRAT,
                                                                                     const RuvexText& TRANSBONID,
                                                                                     const RuvexText& TRANSBONAMT,
                                                                                     const RuvexText& TRANSRATAMT,
                                                                                     const RuvexText& MSGPSW);
    std::optional<RuvexResponse> ruvex_2202553(const RuvexText& ORDNO);
    std::optional<RuvexResponse> ruvex_2202560STRDTENDDTPAGNOPAGNUM(const RuvexText& BONSTS, const RuvexText& STRDT,
                                                                    const RuvexText& ENDDT, long long PAGNO,
                                                                    long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202562ENDDTPAGNOPAGNUM(const RuvexText& STRDT, const RuvexText& ENDDT,
                                                               long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202564MKTIDPHYCD(const RuvexText& RCVMBLNO, const RuvexText& MKTID,
                                                         const RuvexText& PHYCD);
    std::optional<RuvexResponse> ruvex_2202566();
    std::optional<RuvexResponse> ruvex_2202570BONIDPAYPWD(const RuvexText& RCVMBLNO, const RuvexText& BONID,
                                                          const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2202572ENDDTPAGNOPAGNUM(const RuvexText& STRDT, const RuvexText& ENDDT,
                                                               long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202580TRANSBONRATTRANSBONIDTRANSBONAMTOPTSTSTRANSDAY(
        long long TRANSTYP, const RuvexText& TRANSBONRAT, const RuvexText& TRANSBONID, const RuvexText& TRANSBONAMT,
        const RuvexText& OPTSTS, const RuvexText& TRANSDAY);
    std::optional<RuvexResponse> ruvex_2202582ENDDTPAGNOPAGNUM(const RuvexText& STRDT, const RuvexText& ENDDT,
                                                               long long PAGNO, long long PAGNUM);
    std::optional<RuvexResponse> ruvex_2202590BONIDSPLITAMTSTR(const RuvexText& MBLNO, const RuvexText& BONID,
                                                               const RuvexText& SPLITAMTSTR);
};

#pragma once
// The card group, the key exchange, the service group and the message
// request. No BODY of this session draws a serial number: where one holds
// SERLNO it is the caller's text.
#include "RuvexSession/RuvexSession.h"

class RuvexPlusSession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2100006();
    std::optional<RuvexResponse> ruvex_2201390_SerlnoCapcOrgCapcRdnoRemFlgRemDTCapcNMRmk(
        const RuvexText& SERLNO, const RuvexText& CAPCORG, const RuvexText& CAPCRDNO, const RuvexText& REMFLG,
        const RuvexText& REMDT, const RuvexText& CAPCRDNM, const RuvexText& RMK);
    std::optional<RuvexResponse> ruvex_2201391_SerlnoMblNo(const RuvexText& SERLNO, const RuvexText& mblNo);
    std::optional<RuvexResponse> ruvex_2201392_SerlnoCapcOrgCapcRdnoRemFlgRemDTCapcNMTxamtCapcnoEnDescapcnoMblNo(
        const RuvexText& SERLNO, const RuvexText& CAPCORG, const RuvexText& CAPCRDNO, const RuvexText& REMFLG,
        const RuvexText& REMDT, const RuvexText& CAPCRDNM, const RuvexText& TXAMT, const RuvexText& CAPCRDNOENC,
        const RuvexText& DESCAPCRDNO, const RuvexText& MBLNO);
    std::optional<RuvexResponse> ruvex_2201393_CapcOrgCapcnoEnDescapcnoMblNo(const RuvexText& CAPCORG,
                                                                             const RuvexText& CAPCRDNOENC,
                                                                             const RuvexText& DESCAPCRDNO,
                                                                             const RuvexText& MBLNO);
    std::optional<RuvexResponse> ruvex_2201394_CapcOrgCapcnoEnDescapcnoMblNoRmk(const RuvexText& CAPCORG,
                                                                                const RuvexText& CAPCRDNOENC,
                                                                                const RuvexText& DESCAPCRDNO,
                                                                                const RuvexText& MBLNO,
                                                                                const RuvexText& RMK);
    std::optional<RuvexResponse> ruvex_2201395_CapcnoEnDescapcnoMblNoRemFlgRemDT(const RuvexText& CAPCRDNOENC,
                                                                                 const RuvexText& DESCAPCRDNO,
                                                                                 const RuvexText& mblNo,
                                                                                 const RuvexText& REMFLG,
                                                                                 const RuvexText& REMDT);
    std::optional<RuvexResponse> ruvex_2201396_CardnolastBegdtEnddtMblnoPagNumPagSize(
        const RuvexText& CRDNOLAST, const RuvexText& BEGDT, const RuvexText& ENDDT, const RuvexText& MBLNO,
        long long PAGNUM, long long PAGNO);
    std::optional<RuvexResponse> ruvex_2201397_CcpordNOMblnoCapcorg(const RuvexText& CCPORDNO, const RuvexText& MBLNO,
                                                                    const RuvexText& CAPCORG);
    std::optional<RuvexResponse> ruvex_2201398();
    std::optional<RuvexResponse> ruvex_2202592_SesskeyType(const RuvexText& payPassword, const RuvexText& TYPE);
    // The reply of 2202592 holds the block's 24 key bytes under this key (binary).
    static constexpr const char* kRandomKey = "ramdom";
    std::optional<RuvexResponse> ruvex_2203010_TypPageLen(const RuvexText& TYPE, long long PAGESIZE,
                                                          long long PAGENUMBER);
    std::optional<RuvexResponse> ruvex_2203012_SID(const RuvexText& SERVICEID);
    std::optional<RuvexResponse> ruvex_2203014_SIDTyp(const RuvexText& SERVICEID, const RuvexText& OPERTYPE);
    std::optional<RuvexResponse> ruvex_2203016_SID(const RuvexText& SERVICEID);
    std::optional<RuvexResponse> ruvex_2209020_MsgAppMsgProvMsgIDTyp(const RuvexText& MSGAPP, const RuvexText& province,
                                                                     const RuvexText& messageId, const RuvexText& type);
};

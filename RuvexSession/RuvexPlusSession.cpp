#include "RuvexSession/RuvexPlusSession.h"

#include "RuvexSession/RuvexTools.h"

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2100006() { return perform({2100006, {}}); }

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201390_SerlnoCapcOrgCapcRdnoRemFlgRemDTCapcNMRmk(
    const RuvexText& SERLNO, const RuvexText& CAPCORG, const RuvexText& CAPCRDNO, const RuvexText& REMFLG,
    const RuvexText& REMDT, const RuvexText& CAPCRDNM, const RuvexText& RMK) {
    return perform({2201390,
                    {{"SERLNO", SERLNO},
                     {"CAPCORG", CAPCORG},
                     {"CAPCRDNO", CAPCRDNO},
                     {"REMFLG", REMFLG},
                     {"REMDT", REMDT},
                     {"CAPCRDNM", CAPCRDNM},
                     {"RMK", RMK}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201391_SerlnoMblNo(const RuvexText& SERLNO,
                                                                         const RuvexText& mblNo) {
    // The server takes the mobile number in a second SERLNO element.
    return perform({2201391, {{"SERLNO", SERLNO}, {"SERLNO", mblNo}}});
}

std::optional<RuvexResponse>
RuvexPlusSession::ruvex_2201392_SerlnoCapcOrgCapcRdnoRemFlgRemDTCapcNMTxamtCapcnoEnDescapcnoMblNo(
    const RuvexText& SERLNO, const RuvexText& CAPCORG, const RuvexText& CAPCRDNO, const RuvexText& REMFLG,
    const RuvexText& REMDT, const RuvexText& CAPCRDNM, const RuvexText& TXAMT, const RuvexText& CAPCRDNOENC,
    const RuvexText& DESCAPCRDNO, const RuvexText& MBLNO) {
    return perform({2201392,
                    {{"SERLNO", SERLNO},
                     {"CAPCORG", CAPCORG},
                     {"CAPCRDNO", CAPCRDNO},
                     {"CAPCRDNM", CAPCRDNM},
                     {"TXAMT", TXAMT},
                     {"REMDT", REMDT},
                     {"REMFLG", REMFLG},
                     {"CAPCRDNOENC", CAPCRDNOENC},
                     {"DESCAPCRDNO", DESCAPCRDNO},
                     {"MBLNO", MBLNO}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201393_CapcOrgCapcnoEnDescapcnoMblNo(const RuvexText& CAPCORG,
                                                                                           const RuvexText& CAPCRDNOENC,
                                                                                           const RuvexText& DESCAPCRDNO,
                                                                                           const RuvexText& MBLNO) {
    return perform(
        {2201393,
         {{"MBLNO", MBLNO}, {"CAPCORG", CAPCORG}, {"CAPCRDNOENC", CAPCRDNOENC}, {"DESCAPCRDNO", DESCAPCRDNO}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201394_CapcOrgCapcnoEnDescapcnoMblNoRmk(
    const RuvexText& CAPCORG, const RuvexText& CAPCRDNOENC, const RuvexText& DESCAPCRDNO, const RuvexText& MBLNO,
    const RuvexText& RMK) {
    return perform({2201394,
                    {{"CAPCORG", CAPCORG},
                     {"CAPCRDNOENC", CAPCRDNOENC},
                     {"DESCAPCRDNO", DESCAPCRDNO},
                     {"MBLNO", MBLNO},
                     {"RMK", RMK}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201395_CapcnoEnDescapcnoMblNoRemFlgRemDT(
    const RuvexText& CAPCRDNOENC, const RuvexText& DESCAPCRDNO, const RuvexText&, const RuvexText& REMFLG,
    const RuvexText& REMDT) {
    return perform(
        {2201395, {{"CAPCRDNOENC", CAPCRDNOENC}, {"DESCAPCRDNO", DESCAPCRDNO}, {"REMDT", REMDT}, {"REMFLG", REMFLG}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201396_CardnolastBegdtEnddtMblnoPagNumPagSize(
    const RuvexText& CRDNOLAST, const RuvexText& BEGDT, const RuvexText& ENDDT, const RuvexText& MBLNO,
    long long PAGNUM, long long PAGNO) {
    return perform({2201396,
                    {{"CRDNOLAST", CRDNOLAST},
                     {"BEGDT", BEGDT},
                     {"ENDDT", ENDDT},
                     {"MBLNO", MBLNO},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"PAGNO", decimal(PAGNO)}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201397_CcpordNOMblnoCapcorg(const RuvexText& CCPORDNO,
                                                                                  const RuvexText& MBLNO,
                                                                                  const RuvexText& CAPCORG) {
    return perform({2201397, {{"CCPORDNO", CCPORDNO}, {"MBLNO", MBLNO}, {"CAPCORG", CAPCORG}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2201398() { return perform({2201398, {}}); }

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2202592_SesskeyType(const RuvexText& payPassword,
                                                                         const RuvexText& TYPE) {
    auto block = RuvexTools::encryptTwoPwdPublicKey(payPassword, m_publickey());
    auto reply = perform({2202592, {{"SESSKEY", block ? RuvexText(block->paykey) : RuvexText("")}, {"TYPE", TYPE}}});
    if (reply && block && !block->random.empty()) reply->values()[kRandomKey] = platform::Value::binary(block->random);
    return reply;
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2203010_TypPageLen(const RuvexText& TYPE, long long PAGESIZE,
                                                                        long long PAGENUMBER) {
    return perform({2203010, {{"TYPE", TYPE}, {"PAGESIZE", decimal(PAGESIZE)}, {"PAGENUMBER", decimal(PAGENUMBER)}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2203012_SID(const RuvexText& SERVICEID) {
    return perform({2203012, {{"SERVICEID", SERVICEID}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2203014_SIDTyp(const RuvexText& SERVICEID,
                                                                    const RuvexText& OPERTYPE) {
    return perform({2203012, {{"SERVICEID", SERVICEID}, {"OPERTYPE", OPERTYPE}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2203016_SID(const RuvexText& SERVICEID) {
    return perform({2203016, {{"SERVICEID", SERVICEID}}});
}

std::optional<RuvexResponse> RuvexPlusSession::ruvex_2209020_MsgAppMsgProvMsgIDTyp(const RuvexText& MSGAPP,
                                                                                   const RuvexText&, const RuvexText&,
                                                                                   const RuvexText&) {
    // The server reads the other three elements empty in this form.
    return perform({2209020, {{"MSGAPP", MSGAPP}, {"MSGPROVCD", ""}, {"MSGID", ""}, {"TREENANTQTYPE", ""}}});
}

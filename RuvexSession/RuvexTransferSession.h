#pragma once
// The transfer transactions: transfers to a mobile number or a card, their
// record and order queries, the two record-list requests and the amount request.
#include "RuvexSession/RuvexSession.h"

class RuvexTransferSession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2201405RCVMBLNORMKDRWPSWRCVNM(const RuvexText& PAYAMT, const RuvexText& RCVMBLNO,
                                                                     const RuvexText& RMK, const RuvexText& DRWPSW,
                                                                     const RuvexText& RCVNM);
    std::optional<RuvexResponse> ruvex_2201405RCVMBLNORMKDRWPSWRCVNMPAYMBLNO(
        const RuvexText& PAYAMT, const RuvexText& RCVMBLNO, const RuvexText& RMK, const RuvexText& DRWPSW,
        const RuvexText& RCVNM, const RuvexText& PAYMBLNO);
    std::optional<RuvexResponse> ruvex_2201420PAGENUMSTRDTENDDTTRFSTSTXNSTS(long long PAGNO, long long PAGNUM,
                                                                            const RuvexText& STRDT,
                                                                            const RuvexText& ENDDT,
                                                                            const RuvexText& TRFSTS,
                                                                            const RuvexText& TXNSTS);
    std::optional<RuvexResponse> ruvex_2201430(const RuvexText& ORDNO);
    std::optional<RuvexResponse> ruvex_2201435(const std::vector<std::string>& mobiles);
    // `records`: a list of dictionaries with "VMBLNO" and "TXNAMT" texts.
    std::optional<RuvexResponse> ruvex_2201460REC(const RuvexText& TXNSTS, const platform::Value& records);
    std::optional<RuvexResponse> ruvex_2201470RCVMBLNOCAPCORGCAPCRDNOCAPCRDNMTRCRMK(
        const RuvexText& TRNAMT, const RuvexText& RCVMBLNO, const RuvexText& CAPCORG, const RuvexText& CAPCRDNO,
        const RuvexText& CAPCRDNM, const RuvexText& TRCRMK);
    std::optional<RuvexResponse> ruvex_2201474PAGENUMBEGDTENDDT(long long PAGNO, long long PAGNUM,
                                                                const RuvexText& BEGDT, const RuvexText& ENDDT);
    std::optional<RuvexResponse> ruvex_2201476(const RuvexText& ORDNO);
    std::optional<RuvexResponse> ruvex_2201480(long long TYPE);
    std::optional<RuvexResponse> ruvex_801514(const RuvexText& TRNAMT);
};

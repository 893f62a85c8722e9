#pragma once
// The wealth-fund transactions: the order payment, amount requests, dated and
// paged lists, order, journal, company, bank and agreement queries, the
// bank-card steps with SMS, the product requests and the message query.
#include "RuvexSession/RuvexSession.h"

class RuvexFVNSession : public RuvexSession {
public:
    std::optional<RuvexResponse>
    ruvex_2202700TXNAMTUSEBALPAYPWDSUPTYPEBNKNOBNKAGRCDBNKCRDNOSIGNFLGCRDTYPEUSRCNMIDNODYNSMSSMSJRNNOSMSTYP(
        const RuvexText& ORDNO, const RuvexText& TXNAMT, const RuvexText& USEBAL, const RuvexText& payPassword,
        const RuvexText& SUPTYPE, const RuvexText& BNKNO, const RuvexText& BNKAGRCD, const RuvexText& BNKCRDNO,
        long long SIGNFLG, long long CRDTYPE, const RuvexText& USRCNM, const RuvexText& IDNO, const RuvexText& DYNSMS,
        const RuvexText& SMSJRNNO, const RuvexText& SMSTYP);
    std::optional<RuvexResponse> ruvex_2202701(const RuvexText& TXNAMT);
    std::optional<RuvexResponse> ruvex_2202701FUNDNOFUNDCORPID(const RuvexText& TXNAMT, const RuvexText& FUNDNO,
                                                               const RuvexText& FUNDCORPID);
    std::optional<RuvexResponse> ruvex_2202701FUNDNOFUNDCORPIDGLD_CAS_FLG(const RuvexText& TXNAMT,
                                                                          const RuvexText& FUNDNO,
                                                                          const RuvexText& FUNDCORPID,
                                                                          const RuvexText& GLD_CAS_FLG);
    std::optional<RuvexResponse> ruvex_2202702BNKNOTXNAMTFUNDCORPIDFUNDNOEXPTYPPAYPWD(
        const RuvexText& BNKCRDNO, const RuvexText& BNKNO, const RuvexText& TXNAMT, const RuvexText& FUNDCORPID,
        const RuvexText& FUNDNO, long long EXPTYP, const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2202704PAGNUMSTRDTENDDTQRYTYP(long long PAGNO, long long PAGNUM,
                                                                     const RuvexText& STRDT, const RuvexText& ENDDT,
                                                                     long long QRYTYP);
    std::optional<RuvexResponse> ruvex_2202704PAGNUMSTRDTENDDTQRYTYPMULQRYFLGFUNDNO(
        long long PAGNO, long long PAGNUM, const RuvexText& STRDT, const RuvexText& ENDDT, long long QRYTYP,
        const RuvexText& MULQRYFLG, const RuvexText& FUNDNO);
    std::optional<RuvexResponse> ruvex_2202705QRYTYP(const RuvexText& ADDORDNO, long long QRYTYP);
    std::optional<RuvexResponse> ruvex_2202705QRYTYPFUND_NO(const RuvexText& ADDORDNO, long long QRYTYP,
                                                            const RuvexText& FUND_NO);
    std::optional<RuvexResponse> ruvex_2202706();
    std::optional<RuvexResponse> ruvex_2202707QRYCYCFLAGSTRDTENDDT(long long QRYTYP, const RuvexText& QRYCYCFLAG,
                                                                   const RuvexText& STRDT, const RuvexText& ENDDT);
    std::optional<RuvexResponse> ruvex_2202708();
    std::optional<RuvexResponse> ruvex_2202710(const RuvexText& MULQRYFLG);
    std::optional<RuvexResponse> ruvex_2202711(const RuvexText& FUNDNO);
    std::optional<RuvexResponse> ruvex_2202712PAGNUMSTRDTENDDT(long long PAGNO, long long PAGNUM,
                                                               const RuvexText& STRDT, const RuvexText& ENDDT);
    std::optional<RuvexResponse> ruvex_2202714(const RuvexText& JRNNO);
    std::optional<RuvexResponse> ruvex_2202716TXNAMTSPBILLCREATEIPPayPassword(const RuvexText& NEWFUNDNO,
                                                                              const RuvexText& TXNAMT,
                                                                              const RuvexText& SPBILLCREATEIP,
                                                                              const RuvexText& payPassword);
    std::optional<RuvexResponse> ruvex_2202716TXNAMTSPBILLCREATEIPPayPasswordGLD_CAS_FLG(
        const RuvexText& NEWFUNDNO, const RuvexText& TXNAMT, const RuvexText& SPBILLCREATEIP,
        const RuvexText& payPassword, const RuvexText& GLD_CAS_FLG);
    std::optional<RuvexResponse> ruvex_2202720FUNDSHARE_TYPE(const RuvexText& FUNDCORPID,
                                                             const RuvexText& FUNDSHARE_TYPE);
    std::optional<RuvexResponse> ruvex_2202724(const RuvexText& MBLNO);
    std::optional<RuvexResponse> ruvex_2202726DPT_EFF_FLGBNK_TRANS_AMTQRY_CAP_FLGQRY_AGR_NO(
        const RuvexText& CAP_CORG, const RuvexText& DPT_EFF_FLG, const RuvexText& BNK_TRANS_AMT,
        const RuvexText& QRY_CAP_FLG, const RuvexText& QRY_AGR_NO);
    std::optional<RuvexResponse> ruvex_2202727();
    std::optional<RuvexResponse>
    ruvex_2202728BNK_ID_NOBNK_ID_TYPCAP_CRD_NOCRD_AC_TYPCRD_NO_LASTCAP_CORGCAP_CORG_NMUST_NCK_NMBNK_MBL_NOCRD_PROVCRD_CITYBNK_JRN_NODYN_SMSAGR_NOSMS_UP_FLGSMS_TYP(
        long long SMS_FLG, const RuvexText& BNK_ID_NO, const RuvexText& BNK_ID_TYP, const RuvexText& CAP_CRD_NO,
        long long CRD_AC_TYP, const RuvexText& CRD_NO_LAST, const RuvexText& CAP_CORG, const RuvexText& CAP_CORG_NM,
        const RuvexText& UST_NCK_NM, const RuvexText& BNK_MBL_NO, const RuvexText& CRD_PROV, const RuvexText& CRD_CITY,
        const RuvexText& BNK_JRN_NO, const RuvexText& DYN_SMS, const RuvexText& AGR_NO, const RuvexText& SMS_UP_FLG,
        const RuvexText& SMS_TYP);
    std::optional<RuvexResponse>
    ruvex_2202734BNKMBLNOBNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEUSRCNMIDNOCRDPROVCRDCITYENTRY(
        const RuvexText& SUPAMT, const RuvexText& BNKMBLNO, const RuvexText& BNKNO, const RuvexText& BNKAGRCD,
        const RuvexText& BINDTYPE, long long SMSFLG, const RuvexText& SMSTYP, const RuvexText& BNKCRDNO,
        const RuvexText& CVV2, const RuvexText& CRDEXPDT, long long CRDTYPE, const RuvexText& USRCNM,
        const RuvexText& IDNO, const RuvexText& CRDPROV, const RuvexText& CRDCITY, const RuvexText& ENTRY);
    std::optional<RuvexResponse> ruvex_2202736BNK_JRN_NO(const RuvexText& BNK_MBL_NO, const RuvexText& BNK_JRN_NO);
    std::optional<RuvexResponse> ruvex_2202738END_DTPAG_NOPAG_NUM(const RuvexText& BEG_DT, const RuvexText& END_DT,
                                                                  const RuvexText& PAG_NO, const RuvexText& PAG_NUM);
    std::optional<RuvexResponse> ruvex_2202740ADD_ORD_DT(const RuvexText& ADD_ORD_NO, const RuvexText& ADD_ORD_DT);
    std::optional<RuvexResponse> ruvex_2202741(const RuvexText& CAPCORG);
    std::optional<RuvexResponse> ruvex_2202750();
    std::optional<RuvexResponse> ruvex_2202752PAGNUM(const RuvexText& PAGNO, const RuvexText& PAGNUM);
    std::optional<RuvexResponse> ruvex_2202754PRDPRONO(const RuvexText& BUYDT, const RuvexText& PRDPRONO);
    std::optional<RuvexResponse> ruvex_2202756BUYDT(const RuvexText& PRDPRONO, const RuvexText& BUYDT);
    std::optional<RuvexResponse> ruvex_2202758PAGNUMPRDPRONO(const RuvexText& PAGNO, const RuvexText& PAGNUM,
                                                             const RuvexText& PRDPRONO);
    std::optional<RuvexResponse> ruvex_2202760PAGNUMPRDPRONO(const RuvexText& PAGNO, const RuvexText& PAGNUM,
                                                             const RuvexText& PRDPRONO);
    std::optional<RuvexResponse> ruvex_2202762PAGNUM(const RuvexText& PAGNO, const RuvexText& PAGNUM);
    std::optional<RuvexResponse> ruvex_2202764();
    std::optional<RuvexResponse> ruvex_2202766PRDORDDT(const RuvexText& PRDORDNO, const RuvexText& PRDORDDT);
    std::optional<RuvexResponse> ruvex_2202768BUYDT(const RuvexText& PRDPRONO, const RuvexText& BUYDT);
    std::optional<RuvexResponse> ruvex_2202770TXNAMTBUYTYPPRDPRONO(const RuvexText& BUYDT, const RuvexText& TXNAMT,
                                                                   const RuvexText& BUYTYP, const RuvexText& PRDPRONO);
    std::optional<RuvexResponse> ruvex_2209010MSGID(const RuvexText& MSGAPP, const RuvexText& MSGID);
    std::optional<RuvexResponse> ruvex_2209010MSGAPPMSGID(const RuvexText& TENANTREQTYPE, const RuvexText& MSGAPP,
                                                          const RuvexText& MSGID);
};

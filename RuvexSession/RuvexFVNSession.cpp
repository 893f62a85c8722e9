#include "RuvexSession/RuvexFVNSession.h"

std::optional<RuvexResponse> RuvexFVNSession::
    ruvex_2202700TXNAMTUSEBALPAYPWDSUPTYPEBNKNOBNKAGRCDBNKCRDNOSIGNFLGCRDTYPEUSRCNMIDNODYNSMSSMSJRNNOSMSTYP(
        const RuvexText& ORDNO, const RuvexText& TXNAMT, const RuvexText& USEBAL, const RuvexText& payPassword,
        const RuvexText& SUPTYPE, const RuvexText& BNKNO, const RuvexText& BNKAGRCD, const RuvexText& BNKCRDNO,
        long long SIGNFLG, long long CRDTYPE, const RuvexText& USRCNM, const RuvexText& IDNO, const RuvexText& DYNSMS,
        const RuvexText& SMSJRNNO, const RuvexText& SMSTYP) {
    auto block = payPasswordBlock(payPassword);
    return perform({2202700,
                    {serialElement(),
                     {"ORDNO", ORDNO},
                     {"TXNAMT", TXNAMT},
                     {"USEBAL", USEBAL},
                     block.first,
                     block.second,
                     {"SUPTYPE", SUPTYPE},
                     {"BNKNO", BNKNO},
                     {"BNKAGRCD", BNKAGRCD},
                     {"BNKCRDNO", BNKCRDNO},
                     {"SIGNFLG", decimal(SIGNFLG)},
                     {"CRDTYPE", decimal(CRDTYPE)},
                     {"USRCNM", USRCNM},
                     {"IDNO", IDNO},
                     {"DYNSMS", DYNSMS},
                     {"SMSJRNNO", SMSJRNNO},
                     {"SMSTYP", SMSTYP}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202701(const RuvexText& TXNAMT) {
    return perform({2202701, {serialElement(), {"TXNAMT", TXNAMT}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202701FUNDNOFUNDCORPID(const RuvexText& TXNAMT,
                                                                            const RuvexText& FUNDNO,
                                                                            const RuvexText& FUNDCORPID) {
    return perform({2202701, {serialElement(), {"TXNAMT", TXNAMT}, {"FUNDNO", FUNDNO}, {"FUNDCORPID", FUNDCORPID}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202701FUNDNOFUNDCORPIDGLD_CAS_FLG(const RuvexText& TXNAMT,
                                                                                       const RuvexText& FUNDNO,
                                                                                       const RuvexText& FUNDCORPID,
                                                                                       const RuvexText& GLD_CAS_FLG) {
    return perform({2202701,
                    {serialElement(),
                     {"TXNAMT", TXNAMT},
                     {"FUNDNO", FUNDNO},
                     {"FUNDCORPID", FUNDCORPID},
                     {"GLD_CAS_FLG", GLD_CAS_FLG}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202702BNKNOTXNAMTFUNDCORPIDFUNDNOEXPTYPPAYPWD(
    const RuvexText& BNKCRDNO, const RuvexText& BNKNO, const RuvexText& TXNAMT, const RuvexText& FUNDCORPID,
    const RuvexText& FUNDNO, long long EXPTYP, const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2202702,
                    {serialElement(),
                     {"BNKCRDNO", BNKCRDNO},
                     {"BNKNO", BNKNO},
                     {"TXNAMT", TXNAMT},
                     {"FUNDCORPID", FUNDCORPID},
                     {"FUNDNO", FUNDNO},
                     {"EXPTYP", decimal(EXPTYP)},
                     block.first,
                     block.second}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202704PAGNUMSTRDTENDDTQRYTYP(long long PAGNO, long long PAGNUM,
                                                                                  const RuvexText& STRDT,
                                                                                  const RuvexText& ENDDT,
                                                                                  long long QRYTYP) {
    return perform({2202704,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"QRYTYP", decimal(QRYTYP)}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202704PAGNUMSTRDTENDDTQRYTYPMULQRYFLGFUNDNO(
    long long PAGNO, long long PAGNUM, const RuvexText& STRDT, const RuvexText& ENDDT, long long QRYTYP,
    const RuvexText& MULQRYFLG, const RuvexText& FUNDNO) {
    return perform({2202704,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"QRYTYP", decimal(QRYTYP)},
                     {"MULQRYFLG", MULQRYFLG},
                     {"FUNDNO", FUNDNO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202705QRYTYP(const RuvexText& ADDORDNO, long long QRYTYP) {
    return perform({2202705, {serialElement(), {"ADDORDNO", ADDORDNO}, {"QRYTYP", decimal(QRYTYP)}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202705QRYTYPFUND_NO(const RuvexText& ADDORDNO, long long QRYTYP,
                                                                         const RuvexText& FUND_NO) {
    return perform(
        {2202705, {serialElement(), {"ADDORDNO", ADDORDNO}, {"QRYTYP", decimal(QRYTYP)}, {"FUND_NO", FUND_NO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202706() { return perform({2202706, {serialElement()}}); }

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202707QRYCYCFLAGSTRDTENDDT(long long QRYTYP,
                                                                                const RuvexText& QRYCYCFLAG,
                                                                                const RuvexText& STRDT,
                                                                                const RuvexText& ENDDT) {
    return perform({2202707,
                    {serialElement(),
                     {"QRYTYP", decimal(QRYTYP)},
                     {"QRYCYCFLAG", QRYCYCFLAG},
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202708() { return perform({2202708, {serialElement()}}); }

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202710(const RuvexText& MULQRYFLG) {
    return perform({2202710, {{"MULQRYFLG", MULQRYFLG}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202711(const RuvexText& FUNDNO) {
    return perform({2202711, {{"FUNDNO", FUNDNO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202712PAGNUMSTRDTENDDT(long long PAGNO, long long PAGNUM,
                                                                            const RuvexText& STRDT,
                                                                            const RuvexText& ENDDT) {
    return perform({2202712,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202714(const RuvexText& JRNNO) {
    return perform({2202714, {serialElement(), {"JRNNO", JRNNO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202716TXNAMTSPBILLCREATEIPPayPassword(
    const RuvexText& NEWFUNDNO, const RuvexText& TXNAMT, const RuvexText& SPBILLCREATEIP,
    const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2202716,
                    {{"NEWFUNDNO", NEWFUNDNO},
                     {"TXNAMT", TXNAMT},
                     {"SPBILLCREATEIP", SPBILLCREATEIP},
                     block.first,
                     block.second}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202716TXNAMTSPBILLCREATEIPPayPasswordGLD_CAS_FLG(
    const RuvexText& NEWFUNDNO, const RuvexText& TXNAMT, const RuvexText& SPBILLCREATEIP, const RuvexText& payPassword,
    const RuvexText& GLD_CAS_FLG) {
    auto block = payPasswordBlock(payPassword);
    return perform({2202716,
                    {{"NEWFUNDNO", NEWFUNDNO},
                     {"TXNAMT", TXNAMT},
                     {"SPBILLCREATEIP", SPBILLCREATEIP},
                     block.first,
                     block.second,
                     {"GLD_CAS_FLG", GLD_CAS_FLG}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202720FUNDSHARE_TYPE(const RuvexText& FUNDCORPID,
                                                                          const RuvexText& FUNDSHARE_TYPE) {
    return perform({2202720, {serialElement(), {"FUNDCORPID", FUNDCORPID}, {"FUNDSHARE_TYPE", FUNDSHARE_TYPE}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202724(const RuvexText& MBLNO) {
    return perform({2202724, {serialElement(), {"MBLNO", MBLNO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202726DPT_EFF_FLGBNK_TRANS_AMTQRY_CAP_FLGQRY_AGR_NO(
    const RuvexText& CAP_CORG, const RuvexText& DPT_EFF_FLG, const RuvexText& BNK_TRANS_AMT,
    const RuvexText& QRY_CAP_FLG, const RuvexText& QRY_AGR_NO) {
    return perform({2202726,
                    {serialElement(),
                     {"CAP_CORG", CAP_CORG},
                     {"DPT_EFF_FLG", DPT_EFF_FLG},
                     {"BNK_TRANS_AMT", BNK_TRANS_AMT},
                     {"QRY_CAP_FLG", QRY_CAP_FLG},
                     {"QRY_AGR_NO", QRY_AGR_NO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202727() { return perform({2202727, {}}); }

std::optional<RuvexResponse> RuvexFVNSession::
    ruvex_2202728BNK_ID_NOBNK_ID_TYPCAP_CRD_NOCRD_AC_TYPCRD_NO_LASTCAP_CORGCAP_CORG_NMUST_NCK_NMBNK_MBL_NOCRD_PROVCRD_CITYBNK_JRN_NODYN_SMSAGR_NOSMS_UP_FLGSMS_TYP(
        long long SMS_FLG, const RuvexText& BNK_ID_NO, const RuvexText& BNK_ID_TYP, const RuvexText& CAP_CRD_NO,
        long long CRD_AC_TYP, const RuvexText& CRD_NO_LAST, const RuvexText& CAP_CORG, const RuvexText& CAP_CORG_NM,
        const RuvexText& UST_NCK_NM, const RuvexText& BNK_MBL_NO, const RuvexText& CRD_PROV, const RuvexText& CRD_CITY,
        const RuvexText& BNK_JRN_NO, const RuvexText& DYN_SMS, const RuvexText& AGR_NO, const RuvexText& SMS_UP_FLG,
        const RuvexText& SMS_TYP) {
    return perform({2202728,
                    {serialElement(),
                     {"SMS_FLG", decimal(SMS_FLG)},
                     {"BNK_ID_NO", BNK_ID_NO},
                     {"BNK_ID_TYP", BNK_ID_TYP},
                     {"CAP_CRD_NO", CAP_CRD_NO},
                     {"CRD_AC_TYP", decimal(CRD_AC_TYP)},
                     {"CRD_NO_LAST", CRD_NO_LAST},
                     {"CAP_CORG", CAP_CORG},
                     {"CAP_CORG_NM", CAP_CORG_NM},
                     {"UST_NCK_NM", UST_NCK_NM},
                     {"BNK_MBL_NO", BNK_MBL_NO},
                     {"CRD_PROV", CRD_PROV},
                     {"CRD_CITY", CRD_CITY},
                     {"BNK_JRN_NO", BNK_JRN_NO},
                     {"DYN_SMS", DYN_SMS},
                     {"AGR_NO", AGR_NO},
                     {"SMS_UP_FLG", SMS_UP_FLG},
                     {"SMS_TYP", SMS_TYP}}});
}

std::optional<RuvexResponse> RuvexFVNSession::
    ruvex_2202734BNKMBLNOBNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEUSRCNMIDNOCRDPROVCRDCITYENTRY(
        const RuvexText& SUPAMT, const RuvexText& BNKMBLNO, const RuvexText& BNKNO, const RuvexText& BNKAGRCD,
        const RuvexText& BINDTYPE, long long SMSFLG, const RuvexText& SMSTYP, const RuvexText& BNKCRDNO,
        const RuvexText& CVV2, const RuvexText& CRDEXPDT, long long CRDTYPE, const RuvexText& USRCNM,
        const RuvexText& IDNO, const RuvexText& CRDPROV, const RuvexText& CRDCITY, const RuvexText& ENTRY) {
    Transaction t{2202734,
                  {serialElement(),
                   {"SUPAMT", SUPAMT},
                   {"BNKMBLNO", BNKMBLNO},
                   {"BNKNO", BNKNO},
                   {"BNKAGRCD", BNKAGRCD},
                   {"BINDTYPE", BINDTYPE},
                   {"SMSFLG", decimal(SMSFLG)},
                   {"SMSTYP", SMSTYP},
                   {"BNKCRDNO", BNKCRDNO},
                   {"CVV2", CVV2},
                   {"CRDEXPDT", CRDEXPDT},
                   {"CRDTYPE", decimal(CRDTYPE)},
                   {"USRCNM", USRCNM},
                   {"IDNO", IDNO},
                   {"CRDPROV", CRDPROV},
                   {"CRDCITY", CRDCITY}}};
    t.entry = ENTRY;
    return perform(t);
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202736BNK_JRN_NO(const RuvexText& BNK_MBL_NO,
                                                                      const RuvexText& BNK_JRN_NO) {
    return perform({2202736, {serialElement(), {"BNK_MBL_NO", BNK_MBL_NO}, {"BNK_JRN_NO", BNK_JRN_NO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202738END_DTPAG_NOPAG_NUM(const RuvexText& BEG_DT,
                                                                               const RuvexText& END_DT,
                                                                               const RuvexText& PAG_NO,
                                                                               const RuvexText& PAG_NUM) {
    return perform({2202738, {{"BEG_DT", BEG_DT}, {"END_DT", END_DT}, {"PAG_NO", PAG_NO}, {"PAG_NUM", PAG_NUM}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202740ADD_ORD_DT(const RuvexText& ADD_ORD_NO,
                                                                      const RuvexText& ADD_ORD_DT) {
    return perform({2202740, {{"ADD_ORD_NO", ADD_ORD_NO}, {"ADD_ORD_DT", ADD_ORD_DT}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202741(const RuvexText& CAPCORG) {
    return perform({2202741, {serialElement(), {"CAPCORG", CAPCORG}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202750() { return perform({2202750, {}}); }

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202752PAGNUM(const RuvexText& PAGNO, const RuvexText& PAGNUM) {
    return perform({2202752, {{"PAGNO", PAGNO}, {"PAGNUM", PAGNUM}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202754PRDPRONO(const RuvexText& BUYDT, const RuvexText& PRDPRONO) {
    return perform({2202754, {{"BUYDT", BUYDT}, {"PRDPRONO", PRDPRONO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202756BUYDT(const RuvexText& PRDPRONO, const RuvexText& BUYDT) {
    return perform({2202756, {{"BUYDT", BUYDT}, {"PRDPRONO", PRDPRONO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202758PAGNUMPRDPRONO(const RuvexText& PAGNO,
                                                                          const RuvexText& PAGNUM,
                                                                          const RuvexText& PRDPRONO) {
    return perform({2202758, {{"PAGNO", PAGNO}, {"PAGNUM", PAGNUM}, {"PRDPRONO", PRDPRONO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202760PAGNUMPRDPRONO(const RuvexText& PAGNO,
                                                                          const RuvexText& PAGNUM,
                                                                          const RuvexText& PRDPRONO) {
    return perform({2202760, {{"PAGNO", PAGNO}, {"PAGNUM", PAGNUM}, {"PRDPRONO", PRDPRONO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202762PAGNUM(const RuvexText& PAGNO, const RuvexText& PAGNUM) {
    return perform({2202762, {{"PAGNO", PAGNO}, {"PAGNUM", PAGNUM}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202764() { return perform({2202764, {}}); }

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202766PRDORDDT(const RuvexText& PRDORDNO,
                                                                    const RuvexText& PRDORDDT) {
    return perform({2202766, {{"PRDORDNO", PRDORDNO}, {"PRDORDDT", PRDORDDT}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202768BUYDT(const RuvexText& PRDPRONO, const RuvexText& BUYDT) {
    return perform({2202768, {{"PRDPRONO", PRDPRONO}, {"BUYDT", BUYDT}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2202770TXNAMTBUYTYPPRDPRONO(const RuvexText& BUYDT,
                                                                                const RuvexText& TXNAMT,
                                                                                const RuvexText& BUYTYP,
                                                                                const RuvexText& PRDPRONO) {
    return perform({2202770, {{"BUYDT", BUYDT}, {"TXNAMT", TXNAMT}, {"BUYTYP", BUYTYP}, {"PRDPRONO", PRDPRONO}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2209010MSGID(const RuvexText& MSGAPP, const RuvexText& MSGID) {
    return perform({2209010, {{"MSGAPP", MSGAPP}, {"MSGID", MSGID}}});
}

std::optional<RuvexResponse> RuvexFVNSession::ruvex_2209010MSGAPPMSGID(const RuvexText& TENANTREQTYPE,
                                                                       const RuvexText& MSGAPP,
                                                                       const RuvexText& MSGID) {
    return perform({2209010, {{"TENANTREQTYPE", TENANTREQTYPE}, {"MSGAPP", MSGAPP}, {"MSGID", MSGID}}});
}

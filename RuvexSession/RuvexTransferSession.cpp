#include "RuvexSession/RuvexTransferSession.h"

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201405RCVMBLNORMKDRWPSWRCVNM(const RuvexText& PAYAMT,
                                                                                       const RuvexText& RCVMBLNO,
                                                                                       const RuvexText& RMK,
                                                                                       const RuvexText& DRWPSW,
                                                                                       const RuvexText& RCVNM) {
    return perform({2201405,
                    {serialElement(),
                     {"PAYAMT", PAYAMT},
                     {"RCVMBLNO", RCVMBLNO},
                     {"RMK", RMK},
                     {"DRWPSW", DRWPSW},
                     {"RCVNM", RCVNM}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201405RCVMBLNORMKDRWPSWRCVNMPAYMBLNO(
    const RuvexText& PAYAMT, const RuvexText& RCVMBLNO, const RuvexText& RMK, const RuvexText& DRWPSW,
    const RuvexText& RCVNM, const RuvexText& PAYMBLNO) {
    return perform({2201405,
                    {serialElement(),
                     {"PAYAMT", PAYAMT},
                     {"RCVMBLNO", RCVMBLNO},
                     {"RMK", RMK},
                     {"DRWPSW", DRWPSW},
                     {"RCVNM", RCVNM},
                     {"PAYMBLNO", PAYMBLNO}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201420PAGENUMSTRDTENDDTTRFSTSTXNSTS(
    long long PAGNO, long long PAGNUM, const RuvexText& STRDT, const RuvexText& ENDDT, const RuvexText& TRFSTS,
    const RuvexText& TXNSTS) {
    return perform({2201420,
                    {serialElement(),
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"TRFSTS", TRFSTS},
                     {"TXNSTS", TXNSTS}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201430(const RuvexText& ORDNO) {
    return perform({2201430, {serialElement(), {"ORDNO", ORDNO}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201435(const std::vector<std::string>& mobiles) {
    std::string records;
    for (const auto& mobile : mobiles) records += "<REC>" + formattedElement("OPPMBLNO", mobile) + "</REC>";
    return perform(
        {2201435,
         {serialElement(), {"RECNUM", decimal(static_cast<long long>(mobiles.size()))}, rawElements(records)}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201460REC(const RuvexText& TXNSTS,
                                                                    const platform::Value& records) {
    // Both elements go out for every entry, empty where the key is missing.
    std::string text;
    std::size_t count = 0;
    for (const auto& record : records.is_array() ? records : platform::Value::array()) {
        text += "<REC>" + formattedElement("VMBLNO", recordText(record, "VMBLNO")) +
                formattedElement("TXNAMT", recordText(record, "TXNAMT")) + "</REC>";
        ++count;
    }
    return perform(
        {2201460,
         {serialElement(), {"TXNSTS", TXNSTS}, {"RECNUM", decimal(static_cast<long long>(count))}, rawElements(text)}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201470RCVMBLNOCAPCORGCAPCRDNOCAPCRDNMTRCRMK(
    const RuvexText& TRNAMT, const RuvexText& RCVMBLNO, const RuvexText& CAPCORG, const RuvexText& CAPCRDNO,
    const RuvexText& CAPCRDNM, const RuvexText& TRCRMK) {
    return perform({2201470,
                    {serialElement(),
                     {"TRNAMT", TRNAMT},
                     {"RCVMBLNO", RCVMBLNO},
                     {"CAPCORG", CAPCORG},
                     {"CAPCRDNO", CAPCRDNO},
                     {"CAPCRDNM", CAPCRDNM},
                     {"TRCRMK", TRCRMK}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201474PAGENUMBEGDTENDDT(long long PAGNO, long long PAGNUM,
                                                                                  const RuvexText& BEGDT,
                                                                                  const RuvexText& ENDDT) {
    return perform({2201474,
                    {serialElement(),
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"BEGDT", BEGDT},
                     {"ENDDT", ENDDT}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201476(const RuvexText& ORDNO) {
    return perform({2201476, {serialElement(), {"ORDNO", ORDNO}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_2201480(long long TYPE) {
    return perform({2201480, {serialElement(), {"TYPE", decimal(TYPE)}}});
}

std::optional<RuvexResponse> RuvexTransferSession::ruvex_801514(const RuvexText& TRNAMT) {
    return perform({801514, {serialElement(), {"TRNAMT", TRNAMT}}});
}

#include "RuvexSession/RuvexLifeBillsSession.h"

std::optional<RuvexResponse> RuvexLifeBillsSession::ruvex_2201630(const RuvexText& CCPTYP) {
    return perform({2201630, {serialElement(), {"CCPTYP", CCPTYP}}});
}

std::optional<RuvexResponse> RuvexLifeBillsSession::ruvex_2201632AREACITY(const RuvexText& CCPTYP,
                                                                          const RuvexText& AREACITY) {
    return perform({2201632, {serialElement(), {"CCPTYP", CCPTYP}, {"AREACITY", AREACITY}}});
}

std::optional<RuvexResponse> RuvexLifeBillsSession::ruvex_2201640AREACITYCCPTYPTCUSIDTMERIDOWEAMTREC(
    const RuvexText& AREAPRO, const RuvexText& AREACITY, const RuvexText& CCPTYP, const RuvexText& TCUSID,
    const RuvexText& TMERID, const RuvexText& OWEAMT, const platform::Value& records) {
    std::string text;
    for (const auto& record : records.is_array() ? records : platform::Value::array()) {
        auto name = recordText(record, "UINAME"), value = recordText(record, "UIVALUE");
        if (name && value)
            text += "<REC>" + formattedElement("UINAME", name) + formattedElement("UIVALUE", value) + "</REC>";
    }
    return perform({2201640,
                    {serialElement(),
                     {"AREAPRO", AREAPRO},
                     {"AREACITY", AREACITY},
                     {"CCPTYP", CCPTYP},
                     {"TCUSID", TCUSID},
                     {"TMERID", TMERID},
                     {"OWEAMT", OWEAMT},
                     rawElements(text)}});
}

std::optional<RuvexResponse> RuvexLifeBillsSession::ruvex_2201660CONTENT_IDPAYAMT(const RuvexText& CONTID,
                                                                                  const RuvexText& CONTENT_ID,
                                                                                  const RuvexText& PAYAMT) {
    return perform({2201660, {serialElement(), {"CONTID", CONTID}, {"CONTENT_ID", CONTENT_ID}, {"PAYAMT", PAYAMT}}});
}

std::optional<RuvexResponse> RuvexLifeBillsSession::ruvex_2201680PAGNUMSTRDTENDDTCCPTYP(
    long long PAGNO, long long PAGNUM, const RuvexText& STRDT, const RuvexText& ENDDT, const RuvexText& CCPTYP) {
    return perform({2201680,
                    {serialElement(),
                     {"STRDT", STRDT},
                     {"ENDDT", ENDDT},
                     {"PAGNO", decimal(PAGNO)},
                     {"PAGNUM", decimal(PAGNUM)},
                     {"CCPTYP", CCPTYP}}});
}

std::optional<RuvexResponse> RuvexLifeBillsSession::ruvex_2201690(const RuvexText& ORDNO) {
    return perform({2201690, {serialElement(), {"ORDNO", ORDNO}}});
}

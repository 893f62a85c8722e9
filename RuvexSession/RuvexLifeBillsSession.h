#pragma once
// The utility-bill transactions: queries by type and area, a payment with its
// name and value records, a payment by content, the record and order queries.
#include "RuvexSession/RuvexSession.h"

class RuvexLifeBillsSession : public RuvexSession {
public:
    std::optional<RuvexResponse> ruvex_2201630(const RuvexText& CCPTYP);
    std::optional<RuvexResponse> ruvex_2201632AREACITY(const RuvexText& CCPTYP, const RuvexText& AREACITY);
    // `records`: a list of dictionaries; only those with both "UINAME" and "UIVALUE" are sent.
    std::optional<RuvexResponse> ruvex_2201640AREACITYCCPTYPTCUSIDTMERIDOWEAMTREC(
        const RuvexText& AREAPRO, const RuvexText& AREACITY, const RuvexText& CCPTYP, const RuvexText& TCUSID,
        const RuvexText& TMERID, const RuvexText& OWEAMT, const platform::Value& records);
    std::optional<RuvexResponse> ruvex_2201660CONTENT_IDPAYAMT(const RuvexText& CONTID, const RuvexText& CONTENT_ID,
                                                               const RuvexText& PAYAMT);
    std::optional<RuvexResponse> ruvex_2201680PAGNUMSTRDTENDDTCCPTYP(long long PAGNO, long long PAGNUM,
                                                                     const RuvexText& STRDT, const RuvexText& ENDDT,
                                                                     const RuvexText& CCPTYP);
    std::optional<RuvexResponse> ruvex_2201690(const RuvexText& ORDNO);
};

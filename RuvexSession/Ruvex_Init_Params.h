#pragma once
// The service parameters of the init reply.
#include <optional>
#include <string>

class RuvexResponse;

struct Ruvex_Init_Params {
    std::optional<std::string> PKVALUE, MBLNO, UA, ISREG, EXISTNEW, PROMPT, NEWVERID, NEWVERURL, SYSDATE, WAPREGURL,
        WAPBUY, HUACAIURL, GAMECHARGE, WAPLIFEURL, LIFEVER;

    Ruvex_Init_Params() = default;
    // Filled from the reply's values; the three that the reply does not carry stay unset.
    static Ruvex_Init_Params initWithRuvexResponse(const RuvexResponse& reply);
    // A copy of the twelve fields filled from a reply.
    static Ruvex_Init_Params initWithInitParams(const Ruvex_Init_Params& params);
};

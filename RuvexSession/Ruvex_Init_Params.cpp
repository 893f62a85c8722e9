#include "RuvexSession/Ruvex_Init_Params.h"

#include "RuvexSession/RuvexResponse.h"

Ruvex_Init_Params Ruvex_Init_Params::initWithRuvexResponse(const RuvexResponse& reply) {
    Ruvex_Init_Params p;
    p.PKVALUE = reply.text("PKVALUE");
    p.MBLNO = reply.text("MBLNO");
    p.UA = reply.text("UA");
    p.ISREG = reply.text("ISREG");
    p.EXISTNEW = reply.text("EXISTNEW");
    p.PROMPT = reply.text("PROMPT");
    p.SYSDATE = reply.text("SYSDATE");
    p.WAPBUY = reply.text("WAPBUY");
    p.HUACAIURL = reply.text("HUACAIURL");
    p.GAMECHARGE = reply.text("GAMECHARGE");
    p.WAPLIFEURL = reply.text("WAPLIFEURL");
    p.LIFEVER = reply.text("LIFEVER");
    return p;
}

Ruvex_Init_Params Ruvex_Init_Params::initWithInitParams(const Ruvex_Init_Params& params) {
    Ruvex_Init_Params p = params;
    p.NEWVERID.reset();
    p.NEWVERURL.reset();
    p.WAPREGURL.reset();
    return p;
}

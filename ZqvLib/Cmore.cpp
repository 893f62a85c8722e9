#include "ZqvLib/Cmore.h"

#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<Cmore> registeredCmore("Cmore");
}

std::any Cmore::serve(const DavedActionRequest& request) {
    const std::string& name = request.actionName();
    const ZendalList& data = zendal::list(request.requestData());
    // The feedback carries its session second.
    auto session = zendal::session(data, name == "ruvex_2201141" ? 1 : 0);
    if (!session) return {};
    auto t = [&](std::size_t at) { return zendal::text(data, at); };
    std::optional<RuvexResponse> reply;
    if (name == "ruvex_2201141") reply = session->ruvex_2201141OSVER(t(0), std::string("iphone5"));
    else if (name == "rvx_2201330") reply = session->ruvex_2201330();
    else if (name == "rvx_2201342") reply = session->ruvex_2201342(t(1));
    else if (name == "rvx_2202310") reply = session->ruvex_2202310();
    else if (name == "rvx_2201346") reply = session->ruvex_2201346BNKNO(t(1), std::string());
    else if (name == "rvx_2202010") {
        if (data.size() < 7) return {};
        reply = session->ruvex_2202010MSGPSWOLDPAYPWDNEWPAYPWDOLDPWDNEWPWDMblno(t(1), t(2), t(3), t(4), t(5), t(6),
                                                                             data.size() > 7 ? t(7) : std::nullopt);
    } else if (name == "ruvex_2209020") reply = session->ruvex_2209020MSGID(t(1), std::string());
    else if (name == "ruvex_2209020_4para") reply = session->ruvex_2209020MSGPROVCDMSGIDTREENANTQTYPE(t(1), t(2), t(3), t(4));
    else if (name == "ruvex_2209020_ID") reply = session->ruvex_2209020MSGID(t(1), t(2));
    else if (name == "ruvex_2100002") reply = session->ruvex_2100002();
    else return {};
    return reply ? ZendalList{*reply} : ZendalList{};
}

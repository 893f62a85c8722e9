#include "ZqvLib/ZendalMessage.h"

#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalMessage> registeredZendalMessage("ZendalMessage");
}  // namespace

std::any ZendalMessage::serve(const DavedActionRequest& request) {
    const std::string& name = request.actionName();
    const ZendalList& data = zendal::list(request.requestData());
    auto session = zendal::session(data, 0);
    if (!session) return {};
    if (name == "getAllNotice") return zendal::replyOrNothing(session->ruvex_2201135());
    if (name == "getAllMessage") return zendal::replyOrNothing(session->ruvex_2201130());
    if (name == "putNoticeNum") return zendal::replyOrNothing(session->ruvex_2201195OTHERIDREADNUM(std::string(), std::string(), 0));
    if (name == "dv2203016") return zendal::replyOrNothing(session->ruvex_2203016(zendal::text(data, 1)));
    return {};
}

/*
 * Turns an action name into one blocking session call and returns its reply as the response data.
 * Request lists are read by position; without a session, or for an unknown name, the data is
 * empty. zqv2107000 runs on the wallet session itself, the other names on a RuvexBarpaySession set
 * up from it for that one call.
 */
#include "ZqvLib/ZendalBarpay.h"

#include "RuvexSession/RuvexBarpaySession.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalBarpay> registeredZendalBarpay("ZendalBarpay");
}  // namespace

std::shared_ptr<RuvexSession> ZendalBarpay::changeSession(const std::shared_ptr<RuvexSession>& session) {
    // Changes the shared object, so other holders of this session find the password empty too.
    if (session) session->setM_loginPwd("");
    return session;
}

std::any ZendalBarpay::serve(const DavedActionRequest& request) {
    const std::string& name = request.actionName();
    const ZendalList& data = zendal::list(request.requestData());
    auto session = zendal::session(data, 0);
    if (!session) return {};
    if (name == "zqv2107000") return zendal::replyOrNothing(session->ruvex_2107000(zendal::text(data, 1)));
    bool stateOrRefresh = name == "zendalQryBarpayState" || name == "zendalRefreshBarcode";
    // Comes before initWithRuvexSession, so the barpay session is set up from a session whose
    // login password is already empty.
    if (stateOrRefresh) changeSession(session);
    RuvexBarpaySession barpay;
    barpay.initWithRuvexSession(*session);
    if (name == "zendalQryBarpayState") return zendal::replyOrNothing(barpay.ruvex_2201206());
    if (name == "zendalRefreshBarcode") {
        auto reply = barpay.ruvex_2201202(zendal::text(data, 1).value_or(""));
        // Here the reply sits inside a list, and no reply gives an empty list, so receivers must
        // unpack it differently.
        return reply ? ZendalList{*reply} : ZendalList{};
    }
    // Element 3 goes before element 2: {session, 0, password, text} becomes the call (0, text,
    // password). A missing number counts as 0.
    if (name == "zendalChangeBarpayState" || name == "statusOfBankcard")
        return zendal::replyOrNothing(barpay.ruvex_2201200DYNSMSPAYPSW(
            static_cast<int>(zendal::number(data, 1).value_or(0)), zendal::text(data, 3), zendal::text(data, 2)));
    if (name == "zendalChangeBarpayBalance") {
        // A missing number is passed on as no value, not as 0.
        auto limit = zendal::number(data, 1);
        return zendal::replyOrNothing(barpay.ruvex_2201204WithPayPwd(
            limit ? std::optional<std::string>(std::to_string(*limit)) : std::nullopt, zendal::text(data, 2)));
    }
    if (name == "zendalNewBarCode") return zendal::replyOrNothing(barpay.ruvex_2201203());
    return {};
}

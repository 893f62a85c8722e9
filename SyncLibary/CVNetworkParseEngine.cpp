#include "SyncLibary/CVNetworkParseEngine.h"

#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "platform/foundation/UserDefaults.h"

void CVNetworkParseEngine::parseInitStr(const platform::Value& result) {
    if (!result.is_object()) return;
    auto enable = CVJSON::cv_jsonObjectForKey(result, "enable_sync");
    CVOwner::setEnableSync(enable && CVJSON::integerValue(*enable) == 1);
    if (auto user = CVJSON::cv_jsonObjectForKey(result, "user_id"); user && user->is_string())
        CVOwner::share().setUser_id(user->get<std::string>());
}

void CVNetworkParseEngine::saveToOwerInitData(CVOwner& /*owner*/, const InitData& data) {
    CVOwner::setUuid(data.uuid);
    CVOwner::setEnableSync(data.enableSync);
    auto& defaults = platform::UserDefaults::standard();
    if (auto uuid = CVOwner::uuid()) defaults.setObjectForKey(*uuid, "uuid");
    defaults.synchronize();
}

void CVNetworkParseEngine::parseAndSaveToken(const platform::Value& result) {
    if (auto token = CVJSON::cv_jsonObjectForKey(result, "sync_token"); token && token->is_string())
        CVOwner::share().setToken(token->get<std::string>());
}

std::shared_ptr<CVSyncResult> CVNetworkParseEngine::parseSyncResultSyncAction(const platform::Value& result, int action) {
    auto parsed = std::make_shared<CVSyncResult>();
    parsed->parseSyncAction(result, action);
    parsed->saveToCache();
    return parsed;
}

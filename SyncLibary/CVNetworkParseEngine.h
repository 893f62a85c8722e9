#pragma once
// Writes what sync replies say about the owner into CVOwner.
#include <memory>

#include "SyncLibary/Model/InitData.h"
#include "platform/foundation/ValueForward.h"

class CVOwner;
class CVSyncResult;

class CVNetworkParseEngine {
public:
    // From a result dictionary: "enable_sync" 1 switches sync on (anything
    // else off), a text "user_id" becomes the owner's user id.
    static void parseInitStr(const platform::Value& result);
    // Copies uuid and enableSync; a uuid is kept in the user default "uuid".
    static void saveToOwerInitData(CVOwner& owner, const InitData& data);
    // A text "sync_token" becomes the owner's token.
    static void parseAndSaveToken(const platform::Value& result);
    // A new result parsed from a step-1 result with the action, saved to the cache.
    static std::shared_ptr<CVSyncResult> parseSyncResultSyncAction(const platform::Value& result, int action);
};

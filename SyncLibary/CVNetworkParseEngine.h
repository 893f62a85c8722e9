#pragma once
// Writes what sync replies say about the owner into CVOwner.
#include "SyncLibary/Model/InitData.h"
#include "platform/foundation/Value.h"

class CVOwner;

class CVNetworkParseEngine {
public:
    // From a result dictionary: "enable_sync" 1 switches sync on (anything
    // else off), a text "user_id" becomes the owner's user id.
    static void parseInitStr(const platform::Value& result);
    // Copies uuid and enableSync; a uuid is kept in the user default "uuid".
    static void saveToOwerInitData(CVOwner& owner, const InitData& data);
    // A text "sync_token" becomes the owner's token.
    static void parseAndSaveToken(const platform::Value& result);
};

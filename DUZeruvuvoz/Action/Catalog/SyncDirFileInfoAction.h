#pragma once
// Reads the changes of catalogs since a sync token.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SyncDirFileInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SyncDirFileInfoAction)
    void handleSyncDirFileInfo(const FXId& reply) { handleReply(reply); }
protected:
    SyncDirFileInfoAction();
};

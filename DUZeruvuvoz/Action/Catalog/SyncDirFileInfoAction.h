#pragma once
// Reads the changes of catalogs since a sync token.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SyncDirFileInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SyncDirFileInfoAction)
protected:
    SyncDirFileInfoAction()
        : NDSingleRequestAction({"SyncDirFileInfoAction", 34, 25, ndkey::syncDirFileInfoInput, "handleSyncDirFileInfo:", ResultCode::AsInReply, false, Completion::Lenient, "SyncDirFileInfoOutput", false, true}) {}
};

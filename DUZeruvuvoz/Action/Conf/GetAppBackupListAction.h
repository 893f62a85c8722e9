#pragma once
// Reads one page of the app backup list.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAppBackupListAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAppBackupListAction)
    void handleGetAppBackupList(const FXId& reply) { handleReply(reply); }
protected:
    GetAppBackupListAction();
};

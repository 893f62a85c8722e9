#pragma once
// Asks which of the given applications are backed up.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAppBackupStatusAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAppBackupStatusAction)
    void handleGetAppBackupStatus(const FXId& reply) { handleReply(reply); }
protected:
    GetAppBackupStatusAction();
};

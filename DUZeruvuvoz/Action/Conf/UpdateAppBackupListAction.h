#pragma once
// Changes the app backup list; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UpdateAppBackupListAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateAppBackupListAction)
    void handleUpdateAppBackupList(const FXId& reply) { handleReply(reply); }
protected:
    UpdateAppBackupListAction();
};

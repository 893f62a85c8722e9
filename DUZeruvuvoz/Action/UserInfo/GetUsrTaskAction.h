#pragma once
// Lists the user's tasks with their progress.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetUsrTaskAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUsrTaskAction)
    void handleGetUsrTask(const FXId& reply) { handleReply(reply); }
protected:
    GetUsrTaskAction();
};

#pragma once
// Reads the user's invitation code and free-space missions.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetMissionInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetMissionInfoAction)
    void handleGetMissionInfo(const FXId& reply) { handleReply(reply); }
protected:
    GetMissionInfoAction();
};

#pragma once
// Reports a completed mission.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class RptMissionAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RptMissionAction)
    void handleRptMission(const FXId& reply) { handleReply(reply); }
protected:
    RptMissionAction();
};

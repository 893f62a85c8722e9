#pragma once
// Reports a completed mission.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class RptMissionAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RptMissionAction)
protected:
    RptMissionAction()
        : NDSingleRequestAction({"RptMissionAction", 111, 80, ndkey::rptMissionInput, "handleRptMission:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDRptMissionOut, true, true, nullptr, kOperationCanceled, true}) {}
};

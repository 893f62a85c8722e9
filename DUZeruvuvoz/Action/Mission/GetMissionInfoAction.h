#pragma once
// Reads the user's invitation code and free-space missions.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetMissionInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetMissionInfoAction)
protected:
    GetMissionInfoAction()
        : NDSingleRequestAction({"GetMissionInfoAction", 110, 79, ndkey::getMissionInfoInput, "handleGetMissionInfo:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDGetMissionInfoOut, true, true, nullptr, kOperationCanceled, true}) {}
};

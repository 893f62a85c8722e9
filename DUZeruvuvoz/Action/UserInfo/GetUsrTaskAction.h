#pragma once
// Lists the user's tasks with their progress.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetUsrTaskAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUsrTaskAction)
protected:
    GetUsrTaskAction()
        : NDSingleRequestAction({"GetUsrTaskAction", 97, 66, ndkey::getUsrTaskInput, "handleGetUsrTask:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

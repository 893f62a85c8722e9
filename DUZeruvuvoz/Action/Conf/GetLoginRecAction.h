#pragma once
// Lists the user's login records.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetLoginRecAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetLoginRecAction)
protected:
    GetLoginRecAction()
        : NDSingleRequestAction({"GetLoginRecAction", 84, 54, ndkey::getLoginRecInput, "handleGetLoginRec:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

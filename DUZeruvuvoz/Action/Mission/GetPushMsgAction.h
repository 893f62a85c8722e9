#pragma once
// Fetches the marketing messages waiting for the user.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPushMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPushMsgAction)
protected:
    GetPushMsgAction()
        : NDSingleRequestAction({"GetPushMsgAction", 113, 82, ndkey::getPushMsgInput, "getPushMsgCallback:", ResultCode::MinusOneOnFailure, true,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kOperationCanceled, false}) {}
};

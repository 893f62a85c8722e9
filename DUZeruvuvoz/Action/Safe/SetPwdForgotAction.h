#pragma once
// Stores the recovery question and answer.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SetPwdForgotAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SetPwdForgotAction)
protected:
    SetPwdForgotAction()
        : NDSingleRequestAction({"SetPwdForgotAction", 107, 76, ndkey::setPwdForgotReq, "handleSetPwdForgot:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, "SetPwdForgot", kOperationCanceled, true}) {}
};

#pragma once
// Sets the application lock password.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class SetAppPwdAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SetAppPwdAction)
protected:
    SetAppPwdAction()
        : NDSingleRequestAction({"SetAppPwdAction", 105, 74, ndkey::setAppPwdIn, "handleSetAppPwd:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDSetAppPwdOut, true, true, "SetAppPwd", kOperationCanceled, true}) {}
};

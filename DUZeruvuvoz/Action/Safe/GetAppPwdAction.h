#pragma once
// Reads the application lock password state.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAppPwdAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAppPwdAction)
protected:
    GetAppPwdAction()
        : NDSingleRequestAction({"GetAppPwdAction", 106, 75, ndkey::getAppPwdInput, "handlegetAppPwd:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDGetAppPwdOut, true, true, "GetAppPwd", kOperationCanceled, true}) {}
};

#pragma once
// Opens the application lock with its password.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class AppLoginAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AppLoginAction)
protected:
    AppLoginAction()
        : NDSingleRequestAction({"AppLoginAction", 103, 72, ndkey::appLoginIn, "handleAppLogin:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDAppLoginOut, true, true, "AppLogin", kOperationCanceled, true}) {}
};

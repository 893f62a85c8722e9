#pragma once
// Asks whether the application lock is open.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetLoginStatusAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetLoginStatusAction)
protected:
    GetLoginStatusAction()
        : NDSingleRequestAction({"GetLoginStatusAction", 102, 71, ndkey::getAppLoginStatusIn, "handleGetAppLoginStatus:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDGetAppLoginStatusOut, true, true, "GetAppLoginStatus", kOperationCanceled, true}) {}
};

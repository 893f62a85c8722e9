#pragma once
// Recovers the lock password with the answer; its handler keeps the question's name.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class FindPwdAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(FindPwdAction)
protected:
    FindPwdAction()
        : NDSingleRequestAction({"FindPwdAction", 109, 78, ndkey::findPwdReq, "handleGetPwdQuestion:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, "FindPwd", kOperationCanceled, true}) {}
};

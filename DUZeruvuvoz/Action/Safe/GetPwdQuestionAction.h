#pragma once
// Reads the recovery question.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPwdQuestionAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPwdQuestionAction)
protected:
    GetPwdQuestionAction()
        : NDSingleRequestAction({"GetPwdQuestionAction", 108, 77, ndkey::getPwdQuestionReq, "handleGetPwdQuestion:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, kNDGetPwdQuestionOut, true, true, "GetPwdQuestion", kOperationCanceled, true}) {}
};

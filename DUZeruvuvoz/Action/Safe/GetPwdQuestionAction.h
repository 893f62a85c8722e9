#pragma once
// Reads the recovery question.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPwdQuestionAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPwdQuestionAction)
    void handleGetPwdQuestion(const FXId& reply) { handleReply(reply); }
protected:
    GetPwdQuestionAction();
};

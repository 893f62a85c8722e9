#pragma once
// Stores the recovery question and answer.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SetPwdForgotAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SetPwdForgotAction)
    void handleSetPwdForgot(const FXId& reply) { handleReply(reply); }
protected:
    SetPwdForgotAction();
};

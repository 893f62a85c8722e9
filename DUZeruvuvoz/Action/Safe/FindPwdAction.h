#pragma once
// Recovers the lock password with the answer; its handler keeps the question's name.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class FindPwdAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(FindPwdAction)
    void handleGetPwdQuestion(const FXId& reply) { handleReply(reply); }
protected:
    FindPwdAction();
};

#pragma once
// Sets the application lock password.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class SetAppPwdAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SetAppPwdAction)
    void handleSetAppPwd(const FXId& reply) { handleReply(reply); }
protected:
    SetAppPwdAction();
};

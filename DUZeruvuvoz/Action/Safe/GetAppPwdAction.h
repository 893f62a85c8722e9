#pragma once
// Reads the application lock password state.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAppPwdAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAppPwdAction)
    void handlegetAppPwd(const FXId& reply) { handleReply(reply); }
protected:
    GetAppPwdAction();
};

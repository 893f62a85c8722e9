#pragma once
// Opens the application lock with its password.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class AppLoginAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AppLoginAction)
    void handleAppLogin(const FXId& reply) { handleReply(reply); }
protected:
    AppLoginAction();
};

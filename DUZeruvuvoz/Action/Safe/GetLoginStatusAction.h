#pragma once
// Asks whether the application lock is open.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetLoginStatusAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetLoginStatusAction)
    void handleGetAppLoginStatus(const FXId& reply) { handleReply(reply); }
protected:
    GetLoginStatusAction();
};

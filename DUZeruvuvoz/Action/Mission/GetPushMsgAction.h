#pragma once
// Fetches the marketing messages waiting for the user.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPushMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPushMsgAction)
    void getPushMsgCallback(const FXId& reply) { handleReply(reply); }
protected:
    GetPushMsgAction();
};

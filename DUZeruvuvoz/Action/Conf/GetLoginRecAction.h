#pragma once
// Lists the user's login records.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetLoginRecAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetLoginRecAction)
    void handleGetLoginRec(const FXId& reply) { handleReply(reply); }
protected:
    GetLoginRecAction();
};

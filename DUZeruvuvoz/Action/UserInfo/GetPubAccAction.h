#pragma once
// Lists the public accounts that match a query.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPubAccAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPubAccAction)
    void handleGetPubAcc(const FXId& reply) { handleReply(reply); }
protected:
    GetPubAccAction();
};

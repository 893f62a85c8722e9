#pragma once
// Sets the subscription flag for public accounts.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class CrtSubPubAccAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CrtSubPubAccAction)
    void handleCrtSubPubAcc(const FXId& reply) { handleReply(reply); }
protected:
    CrtSubPubAccAction();
};

#pragma once
// Reads the user's rank.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetUsrRankAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUsrRankAction)
    void handleGetUsrRank(const FXId& reply) { handleReply(reply); }
protected:
    GetUsrRankAction();
};

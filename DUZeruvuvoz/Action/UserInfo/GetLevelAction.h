#pragma once
// Reads the level table.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetLevelAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetLevelAction)
    void handleGetLevel(const FXId& reply) { handleReply(reply); }
protected:
    GetLevelAction();
};

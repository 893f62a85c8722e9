#pragma once
// Reads one page of the user's shares.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetShareListAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetShareListAction)
    void handleGetShareList(const FXId& reply) { handleReply(reply); }
protected:
    GetShareListAction();
};

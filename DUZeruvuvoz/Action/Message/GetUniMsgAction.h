#pragma once
// Lists one page of the stored messages with their folders.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class GetUniMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUniMsgAction)
    void handleGetUniMsg(const FXId& reply) { handleReply(reply); }
protected:
    GetUniMsgAction();
};

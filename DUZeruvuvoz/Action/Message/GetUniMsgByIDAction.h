#pragma once
// Reads one stored message with its receipt reports.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class GetUniMsgByIDAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUniMsgByIDAction)
    void handleGetUniMsgByID(const FXId& reply) { handleReply(reply); }
protected:
    GetUniMsgByIDAction();
};

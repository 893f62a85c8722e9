#pragma once
// Stores up to 200 messages in one request; the reply names each by its oID.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class AddMultiMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddMultiMsgAction)
    void handleAddMultiMsg(const FXId& reply) { handleReply(reply); }
protected:
    AddMultiMsgAction();
};

#pragma once
// Stores one message in the cloud message store.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class AddMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AddMsgAction)
    void handleAddMsg(const FXId& reply) { handleReply(reply); }
protected:
    AddMsgAction();
};

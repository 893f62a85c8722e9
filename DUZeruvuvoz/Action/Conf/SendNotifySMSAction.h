#pragma once
// Has the service text a link notice to phone numbers.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SendNotifySMSAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SendNotifySMSAction)
    void handleSendNotifySMS(const FXId& reply) { handleReply(reply); }
protected:
    SendNotifySMSAction();
};

#pragma once
// Has the service mail a link notice to addresses.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SendNotifyEmailAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SendNotifyEmailAction)
    void handleSendNotifyEmail(const FXId& reply) { handleReply(reply); }
protected:
    SendNotifyEmailAction();
};

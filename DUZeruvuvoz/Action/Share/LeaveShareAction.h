#pragma once
// Leaves shares one was invited to; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class LeaveShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(LeaveShareAction)
    void handleLeaveShare(const FXId& reply) { handleReply(reply); }
protected:
    LeaveShareAction();
};

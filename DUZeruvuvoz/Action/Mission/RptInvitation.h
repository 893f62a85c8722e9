#pragma once
// Reports an invitation code.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class RptInvitation : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RptInvitation)
    void handleRptInvitation(const FXId& reply) { handleReply(reply); }
protected:
    RptInvitation();
};

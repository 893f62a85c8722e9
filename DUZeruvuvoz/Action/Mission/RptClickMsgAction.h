#pragma once
// Reports that the user opened a marketing message.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class RptClickMsgAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RptClickMsgAction)
    void rptClickMsgCallback(const FXId& reply) { handleReply(reply); }
protected:
    RptClickMsgAction();
};

#pragma once
// Deletes login records; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelLoginRecAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelLoginRecAction)
    void handleDelLoginRec(const FXId& reply) { handleReply(reply); }
protected:
    DelLoginRecAction();
};

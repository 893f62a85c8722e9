#pragma once
// Changes one public link; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class ModOutLinkAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ModOutLinkAction)
    void handleModOutLink(const FXId& reply) { handleReply(reply); }
protected:
    ModOutLinkAction();
};

#pragma once
// Applies a management code to stored catalogs and messages.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MgtMessageInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MgtMessageInfoAction)
    void handleMgtMessageInfo(const FXId& reply) { handleReply(reply); }
protected:
    MgtMessageInfoAction();
};

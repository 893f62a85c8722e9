#pragma once
// Reads one content's description.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetContentInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetContentInfoAction)
    void handleGetContentInfo(const FXId& reply) { handleReply(reply); }
protected:
    GetContentInfoAction();
};

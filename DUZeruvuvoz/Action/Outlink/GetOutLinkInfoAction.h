#pragma once
// Reads one page of a folder inside a public link.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

class GetOutLinkInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetOutLinkInfoAction)
    void handleGetOutLinkInfo(const FXId& reply) { handleReply(reply); }
protected:
    GetOutLinkInfoAction();
};

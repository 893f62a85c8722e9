#pragma once
// Lists the user's contents of one content type, page by page.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetContentInfosByTypeAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetContentInfosByTypeAction)
    void handleGetContentInfosByType(const FXId& reply) { handleReply(reply); }
protected:
    GetContentInfosByTypeAction();
};

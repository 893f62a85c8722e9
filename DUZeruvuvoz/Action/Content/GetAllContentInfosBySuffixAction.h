#pragma once
// Lists the user's contents by name suffix, page by page.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class GetAllContentInfosBySuffixAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAllContentInfosBySuffixAction)
    void handleGetAllContentInfosBySuffix(const FXId& reply) { handleReply(reply); }
protected:
    GetAllContentInfosBySuffixAction();
};

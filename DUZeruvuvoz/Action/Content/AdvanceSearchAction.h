#pragma once
// Searches by file, catalog and message conditions.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class AdvanceSearchAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AdvanceSearchAction)
    void handleAdvanceSearch(const FXId& reply) { handleReply(reply); }
protected:
    AdvanceSearchAction();
};

#pragma once
// Searches below one catalog by keys; the caller judges the outcome, the step always succeeds.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SearchCtlgCntntAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SearchCtlgCntntAction)
    void handleSearchCtlgCntnt(const FXId& reply) { handleReply(reply); }
protected:
    SearchCtlgCntntAction();
};

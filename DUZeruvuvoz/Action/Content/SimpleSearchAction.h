#pragma once
// Searches one keyword within a scope.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SimpleSearchAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SimpleSearchAction)
    void handleSimpleSearch(const FXId& reply) { handleReply(reply); }
protected:
    SimpleSearchAction();
};

#pragma once
// Searches one keyword within a scope.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SimpleSearchAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SimpleSearchAction)
protected:
    SimpleSearchAction()
        : NDSingleRequestAction({"SimpleSearchAction", 36, 30, ndkey::simpleSearchInput, "handleSimpleSearch:", ResultCode::MinusOneOnFailure, false, Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}
};

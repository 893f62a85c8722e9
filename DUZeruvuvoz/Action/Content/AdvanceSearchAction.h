#pragma once
// Searches by file, catalog and message conditions.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class AdvanceSearchAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(AdvanceSearchAction)
protected:
    AdvanceSearchAction()
        : NDSingleRequestAction({"AdvanceSearchAction", 38, 32, ndkey::advanceSearchInput, "handleAdvanceSearch:", ResultCode::MinusOneOnFailure, false, Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}
};

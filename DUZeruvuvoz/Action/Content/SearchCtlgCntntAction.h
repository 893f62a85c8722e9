#pragma once
// Searches below one catalog by keys; the caller judges the outcome, the step always succeeds.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SearchCtlgCntntAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SearchCtlgCntntAction)
protected:
    SearchCtlgCntntAction()
        : NDSingleRequestAction({"SearchCtlgCntntAction", 5, 18, ndkey::searchCtlgCntntInput, "handleSearchCtlgCntnt:", ResultCode::AsInReply, false, Completion::Lenient, "SearchCtlgCntntOutput", false, false}) {}
};

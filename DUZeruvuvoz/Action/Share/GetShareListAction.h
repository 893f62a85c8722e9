#pragma once
// Reads one page of the user's shares.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetShareListAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetShareListAction)
protected:
    GetShareListAction()
        : NDSingleRequestAction({"GetShareListAction", 77, 47, ndkey::getShareListInput, "handleGetShareList:", ResultCode::MinusOneOnFailure, false, Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}
};

#pragma once
// Reads the details of given shares.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetShareInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetShareInfoAction)
protected:
    GetShareInfoAction()
        : NDSingleRequestAction({"GetShareInfoAction", 78, 48, ndkey::getShareInfoInput, "handleGetShareInfo:", ResultCode::MinusOneOnFailure, false, Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}
};

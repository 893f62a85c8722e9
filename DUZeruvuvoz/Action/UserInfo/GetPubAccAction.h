#pragma once
// Lists the public accounts that match a query.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetPubAccAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetPubAccAction)
protected:
    GetPubAccAction()
        : NDSingleRequestAction({"GetPubAccAction", 99, 68, ndkey::getPubAccInput, "handleGetPubAcc:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

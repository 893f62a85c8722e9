#pragma once
// Sets the subscription flag for public accounts.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class CrtSubPubAccAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CrtSubPubAccAction)
protected:
    CrtSubPubAccAction()
        : NDSingleRequestAction({"CrtSubPubAccAction", 100, 69, ndkey::crtSubPubAccInput, "handleCrtSubPubAcc:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

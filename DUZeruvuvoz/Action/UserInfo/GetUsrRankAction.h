#pragma once
// Reads the user's rank.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetUsrRankAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetUsrRankAction)
protected:
    GetUsrRankAction()
        : NDSingleRequestAction({"GetUsrRankAction", 95, 64, ndkey::getUsrRankInput, "handleGetUsrRank:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

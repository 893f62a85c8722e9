#pragma once
// Reads the level table.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetLevelAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetLevelAction)
protected:
    GetLevelAction()
        : NDSingleRequestAction({"GetLevelAction", 96, 65, ndkey::getLevelInput, "handleGetLevel:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

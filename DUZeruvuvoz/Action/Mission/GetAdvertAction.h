#pragma once
// Fetches the adverts of one position.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetAdvertAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetAdvertAction)
protected:
    GetAdvertAction()
        : NDSingleRequestAction({"GetAdvertAction", 114, 83, ndkey::getAdvertInput, "getAdvertCallback:", ResultCode::MinusOneOnFailure, true,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kOperationCanceled, false}) {}
};

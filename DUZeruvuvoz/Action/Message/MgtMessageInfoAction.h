#pragma once
// Applies a management code to stored catalogs and messages.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class MgtMessageInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(MgtMessageInfoAction)
protected:
    MgtMessageInfoAction()
        : NDSingleRequestAction({"MgtMessageInfoAction", 21, 17, ndkey::mgtMessageInfoInput, "handleMgtMessageInfo:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};

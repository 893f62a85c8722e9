#pragma once
// Ends a share; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class CancelShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CancelShareAction)
protected:
    CancelShareAction()
        : NDSingleRequestAction({"CancelShareAction", 76, 46, ndkey::cancelShareInput, "handleCancelShare:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
};

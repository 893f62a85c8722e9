#pragma once
// Leaves shares one was invited to; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class LeaveShareAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(LeaveShareAction)
protected:
    LeaveShareAction()
        : NDSingleRequestAction({"LeaveShareAction", 79, 49, ndkey::leaveShareInput, "handleLeaveShare:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
};

#pragma once
// Deletes login records; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class DelLoginRecAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DelLoginRecAction)
protected:
    DelLoginRecAction()
        : NDSingleRequestAction({"DelLoginRecAction", 85, 55, ndkey::delLoginRecInput, "handleDelLoginRec:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};

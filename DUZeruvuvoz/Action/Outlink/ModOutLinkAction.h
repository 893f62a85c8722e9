#pragma once
// Changes one public link; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class ModOutLinkAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ModOutLinkAction)
protected:
    ModOutLinkAction()
        : NDSingleRequestAction({"ModOutLinkAction", 11, 10, ndkey::modOutLinkInput, "handleModOutLink:", ResultCode::MinusOneOnFailure, false, Completion::Strict, nullptr, true, true}) {}
};

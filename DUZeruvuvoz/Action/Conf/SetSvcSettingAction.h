#pragma once
// Stores the user's service settings; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SetSvcSettingAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SetSvcSettingAction)
protected:
    SetSvcSettingAction()
        : NDSingleRequestAction({"SetSvcSettingAction", 82, 52, ndkey::setSvcSettingInput, "handleSetSvcSetting:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, nullptr, true, true, nullptr, kSessionNil, false}) {}
};

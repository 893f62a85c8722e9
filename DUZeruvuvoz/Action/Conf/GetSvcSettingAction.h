#pragma once
// Reads the user's service settings.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetSvcSettingAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetSvcSettingAction)
protected:
    GetSvcSettingAction()
        : NDSingleRequestAction({"GetSvcSettingAction", 83, 53, ndkey::getSvcSettingInput, "handleGetSvcSetting:", ResultCode::MinusOneOnFailure, false,
                                 Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true, nullptr, kSessionNil, false}) {}
};

#pragma once
// Reads the user's service settings.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class GetSvcSettingAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(GetSvcSettingAction)
    void handleGetSvcSetting(const FXId& reply) { handleReply(reply); }
protected:
    GetSvcSettingAction();
};

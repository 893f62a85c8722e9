#pragma once
// Stores the user's service settings; the callback carries no response.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class SetSvcSettingAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SetSvcSettingAction)
    void handleSetSvcSetting(const FXId& reply) { handleReply(reply); }
protected:
    SetSvcSettingAction();
};

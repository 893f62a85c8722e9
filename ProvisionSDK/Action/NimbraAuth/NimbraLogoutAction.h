#pragma once
// The cloud sign-out: one server logout of the stored login, then, on
// success, the managers' logout fan-out and the removal of the user's items.
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NimbraLogoutAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(NimbraLogoutAction)
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void logoutCallbackSelector(const FXId& callback);

private:
    NimbraLogoutAction();
};

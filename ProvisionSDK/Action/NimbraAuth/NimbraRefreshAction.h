#pragma once
// Keeps the cloud token usable: nothing while it is young, a token refresh
// before it expires, a whole sign-in again with the last password after.
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class ProvisionSDKOperationSession;

class NimbraRefreshAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(NimbraRefreshAction)
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void didAuthTokenRefresh(const std::shared_ptr<ProvisionSDKOperationSession>& session);
    void authTokenRefreshCallbackSelector(const FXId& callback);
    void didLogin(const std::shared_ptr<ProvisionSDKOperationSession>& session);
    void loginCallbackSelector(const FXId& callback);

private:
    NimbraRefreshAction();
};

#pragma once
// Refreshes the OAuth access token when it expired (or when forced).
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class ProvisionSDKOperationSession;

class OAuthRefreshAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(OAuthRefreshAction)
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void didRefreshToken(const std::shared_ptr<ProvisionSDKOperationSession>& session);
    void refreshTokenCallbackSelector(const FXId& callback);

private:
    OAuthRefreshAction();
};

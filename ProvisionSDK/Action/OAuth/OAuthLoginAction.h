#pragma once
// The OAuth sign-in: the authorisation page on the main thread, then the
// token request, then the stored tokens and the login fan-out.
#include <optional>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "ProvisionSDK/UI/OAuthLoginAuthorizeViewDelegate.h"

class ProvisionSDKOperationSession;

class OAuthLoginAction : public FXGeneralActionBase, public OAuthLoginAuthorizeViewDelegate {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(OAuthLoginAction)
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;

    void authorizeViewDidRecieveAuthorizationCode(OAuthLoginAuthorizeView& view, const std::string& code) override;
    void authorizeViewDidFailWithErrorInfo(OAuthLoginAuthorizeView& view,
                                           const std::optional<platform::Value>& errorInfo) override;
    void authorizeViewDidCancel(OAuthLoginAuthorizeView& view) override;

    void didGetOAuthTokenCode(const std::shared_ptr<ProvisionSDKOperationSession>& session, const std::string& code);
    void getTokenCallbackSelector(const FXId& callback);
    void getAuthorizeCodeFailedInSessionResultCodeResultDesc(
        const std::shared_ptr<ProvisionSDKOperationSession>& session, const std::string& code,
        const std::string& desc);

private:
    OAuthLoginAction();
    std::shared_ptr<ProvisionSDKOperationSession> sessionOf(OAuthLoginAuthorizeView& view);
};

#pragma once
// The provisioning actions by type: each class's name entry, the selectors
// their replies come back to, and the family's list for the names' test.
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "FXSchedule/X/Action/FXActionRegistry.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraLoginAction.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraLogoutAction.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraRefreshAction.h"
#include "ProvisionSDK/Action/OAuth/OAuthLoginAction.h"
#include "ProvisionSDK/Action/OAuth/OAuthRefreshAction.h"
#include "ProvisionSDK/Action/ProvisionAccountAction.h"

FX_ACTION_NAME(AuthTokenRefreshAction)
FX_ACTION_NAME(GetDyncPasswdAction)
FX_ACTION_NAME(LoginAction)
FX_ACTION_NAME(LogoutAction)
FX_ACTION_NAME(PcModifyPWDAction)
FX_ACTION_NAME(VerifyCodeAction)
FX_ACTION_NAME(VerifyCodeAuthAction)
FX_ACTION_NAME(VerifyDyncPasswdAction)
FX_ACTION_NAME(SetNotificationParamAction)
FX_ACTION_NAME(ThirdLoginAction)
FX_ACTION_NAME(CredentialTokenAction)
FX_ACTION_NAME(RegisterLoginAction)
FX_ACTION_NAME(GetPictureCodeAction)
FX_ACTION_NAME(GetCommConfigAction)
FX_ACTION_NAME(CreateUserAction)
FX_ACTION_NAME(ModifyNimbraPwdAction)
FX_ACTION_NAME(GetNumAttributionAction)
FX_ACTION_NAME(GetCertAction)
FX_ACTION_NAME(GetTokenAction)
FX_ACTION_NAME(RefreshTokenAction)
FX_ACTION_NAME(NimbraLoginAction)
FX_ACTION_NAME(NimbraSsoLoginAction)
FX_ACTION_NAME(NimbraLogoutAction)
FX_ACTION_NAME(NimbraRefreshAction)
FX_ACTION_NAME(OAuthLoginAction)
FX_ACTION_NAME(OAuthRefreshAction)

// The account actions' reply handlers, one name each on the wire's callback.
FX_SELECTOR(&AuthTokenRefreshAction::handleAuthTokenRefresh, "handleAuthTokenRefresh:")
FX_SELECTOR(&GetDyncPasswdAction::handleGetDyncPasswd, "handleGetDyncPasswd:")
FX_SELECTOR(&LoginAction::handleLogin, "handleLogin:")
FX_SELECTOR(&LogoutAction::handleLogout, "handleLogout:")
FX_SELECTOR(&PcModifyPWDAction::handlepcModifyPWD, "handlepcModifyPWD:")
FX_SELECTOR(&VerifyCodeAction::handleVerifyCode, "handleVerifyCode:")
FX_SELECTOR(&VerifyCodeAuthAction::handleVerifyCodeAuth, "handleVerifyCodeAuth:")
FX_SELECTOR(&VerifyDyncPasswdAction::handleVerifyDyncPasswd, "handleVerifyDyncPasswd:")
FX_SELECTOR(&SetNotificationParamAction::handleSetNotificationParam, "handleSetNotificationParam:")
FX_SELECTOR(&ThirdLoginAction::handleThirdLogin, "handleThirdLogin:")
FX_SELECTOR(&CredentialTokenAction::handleCredentialToken, "handleCredentialToken:")
FX_SELECTOR(&RegisterLoginAction::handleRegisterLogin, "handleRegisterLogin:")
FX_SELECTOR(&GetPictureCodeAction::handleGetGetPictureCode, "handleGetGetPictureCode:")
FX_SELECTOR(&GetCommConfigAction::handleGetCommConfig, "handleGetCommConfig:")
FX_SELECTOR(&CreateUserAction::handleCreateUser, "handleCreateUser:")
FX_SELECTOR(&ModifyNimbraPwdAction::handleModifyNimbraPwd, "handleModifyNimbraPwd:")
FX_SELECTOR(&GetNumAttributionAction::handleGetNumAttribution, "handleGetNumAttribution:")
FX_SELECTOR(&GetCertAction::handleGetCertAction, "handleGetCertAction:")
FX_SELECTOR(&GetTokenAction::handleGetToken, "handleGetToken:")
FX_SELECTOR(&RefreshTokenAction::handleRefreshToken, "handleRefreshToken:")

// The composite actions' callbacks from the manager's own operations.
FX_SELECTOR(&NimbraLoginAction::getCertCallbackSelector, "getCertCallbackSelector:")
FX_SELECTOR(&NimbraLoginAction::thirdLoginCallbackSelector, "thirdLoginCallbackSelector:")
FX_SELECTOR(&NimbraLoginAction::getVerifyCodeCallbackSelector, "getVerifyCodeCallbackSelector:")
FX_SELECTOR(&NimbraLogoutAction::logoutCallbackSelector, "logoutCallbackSelector:")
FX_SELECTOR(&NimbraRefreshAction::authTokenRefreshCallbackSelector, "authTokenRefreshCallbackSelector:")
FX_SELECTOR(&NimbraRefreshAction::loginCallbackSelector, "loginCallbackSelector:")
FX_SELECTOR(&OAuthLoginAction::getTokenCallbackSelector, "getTokenCallbackSelector:")
FX_SELECTOR(&OAuthRefreshAction::refreshTokenCallbackSelector, "refreshTokenCallbackSelector:")

namespace provision {

using ProvisionActions =
    FXActionList<AuthTokenRefreshAction, GetDyncPasswdAction, LoginAction, LogoutAction, PcModifyPWDAction,
                 VerifyCodeAction, VerifyCodeAuthAction, VerifyDyncPasswdAction, SetNotificationParamAction,
                 ThirdLoginAction, CredentialTokenAction, RegisterLoginAction, GetPictureCodeAction,
                 GetCommConfigAction, CreateUserAction, ModifyNimbraPwdAction, GetNumAttributionAction, GetCertAction,
                 GetTokenAction, RefreshTokenAction, NimbraLoginAction, NimbraSsoLoginAction, NimbraLogoutAction,
                 NimbraRefreshAction, OAuthLoginAction, OAuthRefreshAction>;

}  // namespace provision

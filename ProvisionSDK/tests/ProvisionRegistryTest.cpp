#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ProvisionSDK/Accessor/ProvisionSDKAccessorRegistry.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManagerRegistry.h"

namespace {

struct ActionEntry {
    const char* name;
    std::shared_ptr<FXGeneralActionBase> byType;
    std::vector<const char*> answers;  // the selectors its callers hand out for it
};

std::vector<ActionEntry> actionEntries() {
    return {
        {"AuthTokenRefreshAction", fxActionOf<AuthTokenRefreshAction>(), {"handleAuthTokenRefresh:"}},
        {"GetDyncPasswdAction", fxActionOf<GetDyncPasswdAction>(), {"handleGetDyncPasswd:"}},
        {"LoginAction", fxActionOf<LoginAction>(), {"handleLogin:"}},
        {"LogoutAction", fxActionOf<LogoutAction>(), {"handleLogout:"}},
        {"PcModifyPWDAction", fxActionOf<PcModifyPWDAction>(), {"handlepcModifyPWD:"}},
        {"VerifyCodeAction", fxActionOf<VerifyCodeAction>(), {"handleVerifyCode:"}},
        {"VerifyCodeAuthAction", fxActionOf<VerifyCodeAuthAction>(), {"handleVerifyCodeAuth:"}},
        {"VerifyDyncPasswdAction", fxActionOf<VerifyDyncPasswdAction>(), {"handleVerifyDyncPasswd:"}},
        {"SetNotificationParamAction", fxActionOf<SetNotificationParamAction>(), {"handleSetNotificationParam:"}},
        {"ThirdLoginAction", fxActionOf<ThirdLoginAction>(), {"handleThirdLogin:"}},
        {"CredentialTokenAction", fxActionOf<CredentialTokenAction>(), {"handleCredentialToken:"}},
        {"RegisterLoginAction", fxActionOf<RegisterLoginAction>(), {"handleRegisterLogin:"}},
        {"GetPictureCodeAction", fxActionOf<GetPictureCodeAction>(), {"handleGetGetPictureCode:"}},
        {"GetCommConfigAction", fxActionOf<GetCommConfigAction>(), {"handleGetCommConfig:"}},
        {"CreateUserAction", fxActionOf<CreateUserAction>(), {"handleCreateUser:"}},
        {"ModifyNimbraPwdAction", fxActionOf<ModifyNimbraPwdAction>(), {"handleModifyNimbraPwd:"}},
        {"GetNumAttributionAction", fxActionOf<GetNumAttributionAction>(), {"handleGetNumAttribution:"}},
        {"GetCertAction", fxActionOf<GetCertAction>(), {"handleGetCertAction:"}},
        {"GetTokenAction", fxActionOf<GetTokenAction>(), {"handleGetToken:"}},
        {"RefreshTokenAction", fxActionOf<RefreshTokenAction>(), {"handleRefreshToken:"}},
        {"NimbraLoginAction",
         fxActionOf<NimbraLoginAction>(),
         {"getCertCallbackSelector:", "thirdLoginCallbackSelector:", "getVerifyCodeCallbackSelector:"}},
        {"NimbraSsoLoginAction",
         fxActionOf<NimbraSsoLoginAction>(),
         {"getCertCallbackSelector:", "thirdLoginCallbackSelector:", "getVerifyCodeCallbackSelector:"}},
        {"NimbraLogoutAction", fxActionOf<NimbraLogoutAction>(), {"logoutCallbackSelector:"}},
        {"NimbraRefreshAction",
         fxActionOf<NimbraRefreshAction>(),
         {"authTokenRefreshCallbackSelector:", "loginCallbackSelector:"}},
        {"OAuthLoginAction", fxActionOf<OAuthLoginAction>(), {"getTokenCallbackSelector:"}},
        {"OAuthRefreshAction", fxActionOf<OAuthRefreshAction>(), {"refreshTokenCallbackSelector:"}},
    };
}

}  // namespace

// Each action by type and by the name sessions, traces and error domains
// carry: the family's list holds exactly these names, its factories reach the
// same instances, and each answers the selectors its requests are sent with.
TEST(ProvisionRegistry, EveryActionNameResolvesToItsClassAndItsSelectors) {
    std::map<std::string, std::shared_ptr<FXGeneralActionBase>> made;
    provision::ProvisionActions::each(
        [&](const std::string& name, const FXActionFactory& factory) { made[name] = factory(); });
    std::vector<std::string> names;
    for (const auto& e : actionEntries()) {
        names.push_back(e.name);
        EXPECT_EQ(e.byType->actionName(), e.name);
        EXPECT_EQ(made[e.name], e.byType) << e.name;
        for (const char* selector : e.answers) {
            EXPECT_TRUE(e.byType->respondsToSelector(selector)) << e.name << " " << selector;
            EXPECT_EQ(e.byType->argumentsCountForSelector(selector), 1) << e.name << " " << selector;
        }
    }
    EXPECT_EQ(provision::ProvisionActions::names(), names);
    EXPECT_FALSE(fxActionOf<LoginAction>()->respondsToSelector("handleLogout:"));
}

// The names the manager's operations give their sessions, and the hooks the
// manager and the accessor are called back on.
TEST(ProvisionRegistry, EveryOperationNameIsItsMembersSelector) {
    using M = ProvisionSDKManager;
    const std::vector<std::pair<const char*, FXSelector>> operations = {
        {"authTokenRefresh:error:", fxSelector<&M::authTokenRefreshError>()},
        {"getDyncPasswd:error:", fxSelector<&M::getDyncPasswdError>()},
        {"login:error:", fxSelector<&M::loginError>()},
        {"logoutServer:error:", fxSelector<&M::logoutServerError>()},
        {"pcModifyPWDInput:error:", fxSelector<&M::pcModifyPWDInputError>()},
        {"verifyCodeInput:error:", fxSelector<&M::verifyCodeInputError>()},
        {"verifyCodeAuthWithInput:andError:", fxSelector<&M::verifyCodeAuthWithInputAndError>()},
        {"verifyDyncPasswdWithInput:andError:", fxSelector<&M::verifyDyncPasswdWithInputAndError>()},
        {"thirdLogin:andError:", fxSelector<&M::thirdLoginAndError>()},
        {"credentialToken:andError:", fxSelector<&M::credentialTokenAndError>()},
        {"registerLogin:andError:", fxSelector<&M::registerLoginAndError>()},
        {"getPictureCode:andError:", fxSelector<&M::getPictureCodeAndError>()},
        {"getCommConfig:andError:", fxSelector<&M::getCommConfigAndError>()},
        {"createUser:andError:", fxSelector<&M::createUserAndError>()},
        {"modifyNimbraPwd:andError:", fxSelector<&M::modifyNimbraPwdAndError>()},
        {"getCert:andError:", fxSelector<&M::getCertAndError>()},
        {"getToken:error:", fxSelector<&M::getTokenError>()},
        {"refreshToken:error:", fxSelector<&M::refreshTokenError>()},
        {"getNumAttribution:andError:", fxSelector<&M::getNumAttributionAndError>()},
        {"registerWithInput:andError:", fxSelector<&M::registerWithInputAndError>()},
        {"resetPwdWithInput:andError:", fxSelector<&M::resetPwdWithInputAndError>()},
        {"modifyPwdWithInput:andError:", fxSelector<&M::modifyPwdWithInputAndError>()},
        {"setNotificationParamWithInput:andError:", fxSelector<&M::setNotificationParamWithInputAndError>()},
        {"getServerConfig:andError:", fxSelector<&M::getServerConfigAndError>()},
        {"authLoginWithInput:andError:", fxSelector<&M::authLoginWithInputAndError>()},
        {"handleAuthLoginToGetVerifyCode:", fxSelector<&M::handleAuthLoginToGetVerifyCode>()},
        {"authLogoutWithInput:andError:", fxSelector<&M::authLogoutWithInputAndError>()},
        {"nimbraLogin:error:", fxSelector<&M::nimbraLoginError>()},
        {"nimbraSsoLogin:error:", fxSelector<&M::nimbraSsoLoginError>()},
        {"nimbraLogout:error:", fxSelector<&M::nimbraLogoutError>()},
        {"nimbraRefresh:error:", fxSelector<&M::nimbraRefreshError>()},
        {"oAuthLogin:error:", fxSelector<&M::oAuthLoginError>()},
        {"oAuthRefresh:error:", fxSelector<&M::oAuthRefreshError>()},
        {"authRefreshWithInput:andError:", fxSelector<&M::authRefreshWithInputAndError>()},
    };
    for (const auto& [name, selector] : operations) EXPECT_EQ(selector, name);

    auto manager = ProvisionSDKManager::shareInstance();
    EXPECT_TRUE(manager->respondsToSelector("handleActionDoneLogicSesssion:withError:"));
    EXPECT_EQ(manager->argumentsCountForSelector("handleActionDoneLogicSesssion:withError:"), 2);
    auto accessor = ProvisionSDKServiceIFAccessor::defaultAccessor();
    EXPECT_TRUE(accessor->respondsToSelector("handleServiceIFAccessorResponse:withOutCallbackInfo:"));
}

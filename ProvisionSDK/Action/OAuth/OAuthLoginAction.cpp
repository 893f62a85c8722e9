#include "ProvisionSDK/Action/OAuth/OAuthLoginAction.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraAuthSupport.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/UI/OAuthLoginAuthorizeView.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Value.h"

namespace {
constexpr std::int32_t kOAuthLoginType = 20;
constexpr const char* kOAuthLoginDomain = fxActionName<OAuthLoginAction>();
constexpr const char* kOAuthLoginGone = "oAuthLoginsession is canceled";
}  // namespace

OAuthLoginAction::OAuthLoginAction() { expose<&OAuthLoginAction::getTokenCallbackSelector>(); }

void OAuthLoginAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session || !session->oAuthLoginInput) return;
    auto operation = ProvisionSDKOperation::operationWithTypeAndSequence(kOAuthLoginType, session->mainOpSequence());
    auto input = session->oAuthLoginInput;
    auto thread = FXThread::current();
    std::uint32_t sequence = session->mainOpSequence();
    std::weak_ptr<OAuthLoginAuthorizeViewDelegate> self = std::dynamic_pointer_cast<OAuthLoginAction>(shared_from_this());
    platform::Dispatch::main().async([self, input, thread, sequence] {
        auto view = OAuthLoginAuthorizeView::initWithAppIDRedirectURLState(
            input->appID.value_or(""), input->redirectURL.value_or(""), input->state.value_or(""));
        view->delegate = self;
        view->requestThread = thread;
        view->oAuthLoginSequence = sequence;
        view->show();
    });
    session->currentOperation = operation;
    FXTRACE(FXTraceLevelInfo, kProvisionTraceCategory, "OAuthLoginAction start, session.mainOpSequnce=%d", sequence);
}

std::shared_ptr<ProvisionSDKOperationSession> OAuthLoginAction::sessionOf(OAuthLoginAuthorizeView& view) {
    auto manager = ProvisionSDKManager::shareInstance();
    auto base = manager->usingOperationSession(view.oAuthLoginSequence);
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session) {
        if (base) manager->endUsingOperationSession(base);
        FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, kOAuthLoginGone);
    }
    return session;
}

void OAuthLoginAction::authorizeViewDidRecieveAuthorizationCode(OAuthLoginAuthorizeView& view, const std::string& code) {
    auto session = sessionOf(view);
    if (!session) return;
    didGetOAuthTokenCode(session, code);
    ProvisionSDKManager::shareInstance()->endUsingOperationSession(session);
}

void OAuthLoginAction::authorizeViewDidFailWithErrorInfo(OAuthLoginAuthorizeView& view,
                                                         const std::optional<platform::Value>& errorInfo) {
    auto session = sessionOf(view);
    if (!session) return;
    // Only the number: a description may name the address, which can hold the code.
    if (errorInfo)
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "authorisation failed, error_code:%@",
                errorInfo->value("error_code", std::string()));
    getAuthorizeCodeFailedInSessionResultCodeResultDesc(session, "-1", "get authorization code failed");
    ProvisionSDKManager::shareInstance()->endUsingOperationSession(session);
}

void OAuthLoginAction::authorizeViewDidCancel(OAuthLoginAuthorizeView& view) {
    auto session = sessionOf(view);
    if (!session) return;
    getAuthorizeCodeFailedInSessionResultCodeResultDesc(session, "-1", "oAuthLogin operation is canceled.");
    ProvisionSDKManager::shareInstance()->endUsingOperationSession(session);
}

void OAuthLoginAction::didGetOAuthTokenCode(const std::shared_ptr<ProvisionSDKOperationSession>& session,
                                            const std::string& code) {
    auto login = session->oAuthLoginInput;
    auto input = std::make_shared<GetTokenInput>();
    input->callbackContext = FXId(session->mainOpSequence());
    input->setCallback(shared_from_this(), fxSelector<&OAuthLoginAction::getTokenCallbackSelector>());
    input->grantType = std::string("authorization_code");
    input->code = code;
    input->redirectUri = login->redirectURL;
    input->clientID = login->appID;
    input->clientKey = login->appKey;
    if (ProvisionSDKManager::shareInstance()->getTokenError(input, nullptr) == 0)
        provision::endRefused(session, kOAuthLoginType, login, kOAuthLoginDomain);
}

void OAuthLoginAction::getTokenCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto session = provision::outerSession(callback, kOAuthLoginGone);
    if (!session) return;
    auto manager = ProvisionSDKManager::shareInstance();
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    ProvisionSDKOperation none;
    auto outer = provision::outerCallback(inner ? *inner : none, kOAuthLoginType, session->mainOpSequence(), session->oAuthLoginInput);
    bool success = inner && inner->succeeded();
    if (success) {
        manager->oAuthClean();
        double now = platform::Clock::now().timeIntervalSince1970();
        auto token = callback->objectForKeyAs<GetTokenOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
        auto login = session->oAuthLoginInput;
        if (auto dict = NimbraConfig::shareInstance()->itemsDic()) {
            dict->withLock([&](platform::Value& all) {
                auto put = [&](const char* key, const std::optional<std::string>& value) {
                    if (value) all[key] = *value;
                    else all.erase(key);
                };
                put("user_token_oauth_access", token ? token->accessToken : std::nullopt);
                put("user_token_oauth_refresh", token ? token->refreshToken : std::nullopt);
                put("user_oauth_appid", login->appID);
                put("user_oauth_appkey", login->appKey);
                all["user_account"] = "thirdparty_anonymous_account";
                all["user_sysid"] = "thirdparty_anonymous_id";
                all["Info_virid"] = "";
                all["user_token_expire"] = std::to_string(token ? token->expiresIn : 0);
                all["user_token_refresh_time"] = std::to_string(now);
            });
        }
        NimbraConfig::shareInstance()->save();
        manager->setExpiretime(static_cast<double>(token ? token->expiresIn : 0));
        manager->setLastRefreshTokenTime(now);
        FXManagerCenter::defaultCenter()->triggerApplicationDidLoginTask(FXId(std::string(kAasLoginType)));
    }
    provision::finishOuter(session, outer, success, kOAuthLoginDomain);
    manager->endUsingOperationSession(session);
}

void OAuthLoginAction::getAuthorizeCodeFailedInSessionResultCodeResultDesc(
    const std::shared_ptr<ProvisionSDKOperationSession>& session, const std::string& code, const std::string& desc) {
    ProvisionSDKOperation failed;
    failed.isSuccess = true;
    failed.resultCode = code;
    failed.resultDesc = desc;
    provision::finishOuter(session,
                           provision::outerCallback(failed, kOAuthLoginType, session->mainOpSequence(), session->oAuthLoginInput),
                           false, kOAuthLoginDomain);
}

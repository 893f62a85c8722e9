#include "ProvisionSDK/Action/OAuth/OAuthRefreshAction.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraAuthSupport.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

namespace {
constexpr std::int32_t kOAuthRefreshType = 21;
constexpr const char* kOAuthRefreshDomain = fxActionName<OAuthRefreshAction>();

double number(const NimbraConfigDictionary& dict, const char* key) {
    auto value = dict.objectForKey(key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return std::atof(value->get_ref<const std::string&>().c_str());
    return 0;
}

std::optional<std::string> text(const NimbraConfigDictionary& dict, const char* key) {
    auto value = dict.objectForKey(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}
}  // namespace

OAuthRefreshAction::OAuthRefreshAction() { expose<&OAuthRefreshAction::refreshTokenCallbackSelector>(); }

void OAuthRefreshAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session) return;
    auto dict = NimbraConfig::shareInstance()->itemsDic();
    double expire = dict ? number(*dict, "user_token_expire") : 0;
    double refreshed = dict ? number(*dict, "user_token_refresh_time") : 0;
    double now = platform::Clock::now().timeIntervalSince1970();
    bool force = session->oAuthRefreshInput && session->oAuthRefreshInput->forceTag;
    if (!force && now - refreshed <= expire) {
        ProvisionSDKOperation valid;
        valid.isSuccess = true;
        valid.resultCode = std::string("0");
        provision::finishOuter(
            session, provision::outerCallback(valid, kOAuthRefreshType, session->mainOpSequence(), session->oAuthRefreshInput),
            true, kOAuthRefreshDomain);
        return;
    }
    didRefreshToken(session);
}

void OAuthRefreshAction::didRefreshToken(const std::shared_ptr<ProvisionSDKOperationSession>& session) {
    auto dict = NimbraConfig::shareInstance()->itemsDic();
    auto input = std::make_shared<RefreshTokenInput>();
    input->grantType = std::string("refresh_token");
    if (dict) {
        input->refreshToken = text(*dict, "user_token_oauth_refresh");
        input->clientID = text(*dict, "user_oauth_appid");
        input->clientKey = text(*dict, "user_oauth_appkey");
    }
    input->setCallback(shared_from_this(), fxSelector<&OAuthRefreshAction::refreshTokenCallbackSelector>());
    input->callbackContext = FXId(session->mainOpSequence());
    if (ProvisionSDKManager::shareInstance()->refreshTokenError(input, nullptr) == 0)
        provision::endRefused(session, kOAuthRefreshType, session->oAuthRefreshInput, kOAuthRefreshDomain);
}

void OAuthRefreshAction::refreshTokenCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto session = provision::outerSession(callback, "oAuthRefreshSession is canceled");
    if (!session) return;
    auto manager = ProvisionSDKManager::shareInstance();
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    bool success = inner && inner->succeeded();
    if (success) {
        auto token = callback->objectForKeyAs<RefreshTokenOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
        double now = platform::Clock::now().timeIntervalSince1970();
        if (auto dict = NimbraConfig::shareInstance()->itemsDic()) {
            dict->withLock([&](platform::Value& all) {
                if (token && token->accessToken) all["user_token_oauth_access"] = *token->accessToken;
                else all.erase("user_token_oauth_access");
                all["user_token_expire"] = std::to_string(token ? token->expiresIn : 0);
                all["user_token_refresh_time"] = std::to_string(now);
            });
        }
        NimbraConfig::shareInstance()->save();
        manager->setExpiretime(static_cast<double>(token ? token->expiresIn : 0));
        manager->setLastRefreshTokenTime(now);
    }
    ProvisionSDKOperation none;
    provision::finishOuter(session,
                           provision::outerCallback(inner ? *inner : none, kOAuthRefreshType, session->mainOpSequence(),
                                                    session->oAuthRefreshInput),
                           success, kOAuthRefreshDomain);
    manager->endUsingOperationSession(session);
}

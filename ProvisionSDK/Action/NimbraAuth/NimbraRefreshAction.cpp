#include "ProvisionSDK/Action/NimbraAuth/NimbraRefreshAction.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Action/NimbraAuth/NimbraAuthSupport.h"
#include "ProvisionSDK/Action/ProvisionActionRegistry.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionSDKSupport.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "platform/foundation/Clock.h"

namespace {
constexpr std::int32_t kNimbraRefreshType = 25;
constexpr const char* kNimbraRefreshDomain = "NimbraRefresh";
constexpr const char* kNimbraRefreshGone = "nimbraRefresh session is canceled.";
using provision::now;
}  // namespace

NimbraRefreshAction::NimbraRefreshAction() {
    expose<&NimbraRefreshAction::authTokenRefreshCallbackSelector>();
    expose<&NimbraRefreshAction::loginCallbackSelector>();
}

void NimbraRefreshAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session) return;
    auto manager = ProvisionSDKManager::shareInstance();
    double elapsed = now() - manager->lastRefreshTokenTime();
    double limit = static_cast<double>(ProvisionSDKUtils::getConfigInfo()->auth_token_timeout()) * 60.0;
    bool force = session->nimbraRefreshInput && session->nimbraRefreshInput->forceTag;
    if (!force && elapsed <= limit) {
        ProvisionSDKOperation young;
        young.isSuccess = true;
        young.resultCode = std::string("0");
        provision::finishOuter(session,
                               provision::outerCallback(young, kNimbraRefreshType, session->mainOpSequence(),
                                                        session->nimbraRefreshInput),
                               true, kNimbraRefreshDomain);
        return;
    }
    if (elapsed <= manager->expiretime()) didAuthTokenRefresh(session);
    else didLogin(session);
}

void NimbraRefreshAction::didAuthTokenRefresh(const std::shared_ptr<ProvisionSDKOperationSession>& session) {
    auto record = ProvisionSDKUtils::getConfigInfo()->values();
    auto input = std::make_shared<AuthTokenRefreshInput>();
    input->token = record.token;
    input->userId = record.userID;
    input->account = record.account;
    input->setCallback(shared_from_this(), fxSelector<&NimbraRefreshAction::authTokenRefreshCallbackSelector>());
    input->callbackContext = FXId(session->mainOpSequence());
    if (ProvisionSDKManager::shareInstance()->authTokenRefreshError(input, nullptr) == 0)
        provision::endRefused(session, kNimbraRefreshType, session->nimbraRefreshInput, kNimbraRefreshDomain);
}

void NimbraRefreshAction::authTokenRefreshCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto session = provision::outerSession(callback, kNimbraRefreshGone);
    if (!session) return;
    auto manager = ProvisionSDKManager::shareInstance();
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    auto reply = callback->objectForKeyAs<AuthTokenRefreshOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    bool success = inner && inner->succeeded();
    if (success && reply) {
        if (auto dict = NimbraConfig::shareInstance()->itemsDic()) dict->setStringForKey(reply->token.value_or(""), "user_token");
        NimbraConfig::shareInstance()->save();
        ProvisionSDKUtils::getConfigInfo()->setToken(reply->token);
        manager->configInfo()->setToken(reply->token);
        manager->setExpiretime(static_cast<double>(reply->expireTime));
        manager->setLastRefreshTokenTime(now());
    }
    ProvisionSDKOperation none;
    provision::finishOuter(session,
                           provision::outerCallback(inner ? *inner : none, kNimbraRefreshType, session->mainOpSequence(),
                                                    session->nimbraRefreshInput),
                           success, kNimbraRefreshDomain);
    manager->endUsingOperationSession(session);
}

void NimbraRefreshAction::didLogin(const std::shared_ptr<ProvisionSDKOperationSession>& session) {
    auto manager = ProvisionSDKManager::shareInstance();
    auto input = std::make_shared<NimbraLoginInput>();
    input->userName = manager->configInfo()->account();
    input->userPass = manager->configInfo()->passWord();
    input->isAuto = true;
    input->type = 1;
    input->setCallback(shared_from_this(), fxSelector<&NimbraRefreshAction::loginCallbackSelector>());
    input->callbackContext = FXId(session->mainOpSequence());
    if (session->nimbraRefreshInput)
        if (auto version = session->nimbraRefreshInput->optionValue("version"))
            input->option = ProvisionTextMap{{"version", *version}};
    if (manager->nimbraLoginError(input, nullptr) == 0)
        provision::endRefused(session, kNimbraRefreshType, session->nimbraRefreshInput, kNimbraRefreshDomain);
}

void NimbraRefreshAction::loginCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto session = provision::outerSession(callback, kNimbraRefreshGone);
    if (!session) return;
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    ProvisionSDKOperation none;
    provision::finishOuter(session,
                           provision::outerCallback(inner ? *inner : none, kNimbraRefreshType, session->mainOpSequence(),
                                                    session->nimbraRefreshInput),
                           inner && inner->succeeded(), kNimbraRefreshDomain);
    ProvisionSDKManager::shareInstance()->endUsingOperationSession(session);
}

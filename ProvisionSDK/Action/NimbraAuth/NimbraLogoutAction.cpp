#include "ProvisionSDK/Action/NimbraAuth/NimbraLogoutAction.h"

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Center/FXManagerCenter.h"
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
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

namespace {
constexpr std::int32_t kNimbraLogoutType = 24;
constexpr const char* kNimbraLogoutDomain = fxActionName<NimbraLogoutAction>();
}  // namespace

NimbraLogoutAction::NimbraLogoutAction() { expose<&NimbraLogoutAction::logoutCallbackSelector>(); }

void NimbraLogoutAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session) return;
    auto record = ProvisionSDKUtils::getConfigInfo()->values();
    auto input = std::make_shared<LogoutInput>();
    input->msisdn = record.account;
    input->userid = record.userID;
    input->token = record.token;
    input->loginid = record.loginID;
    input->setCallback(shared_from_this(), fxSelector<&NimbraLogoutAction::logoutCallbackSelector>());
    input->callbackContext = FXId(session->mainOpSequence());
    // A stored login the server logout refuses still ends this operation once.
    if (ProvisionSDKManager::shareInstance()->logoutServerError(input, nullptr) == 0)
        provision::endRefused(session, kNimbraLogoutType, session->nimbraLogoutInput, kNimbraLogoutDomain);
}

void NimbraLogoutAction::logoutCallbackSelector(const FXId& object) {
    auto callback = FXDictionaryOf(object);
    auto session = provision::outerSession(callback, "nimbraLogout session is canceled.");
    if (!session) return;
    auto manager = ProvisionSDKManager::shareInstance();
    auto inner = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    ProvisionSDKOperation none;
    auto outer = provision::outerCallback(inner ? *inner : none, kNimbraLogoutType, session->mainOpSequence(),
                                          session->nimbraLogoutInput);
    bool success = inner && inner->succeeded();
    session->performCallback(FXWrap(outer));
    if (success) {
        FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, "nimbraLogout success");
        FXManagerCenter::defaultCenter()->triggerApplicationDidLogoutTask();
        auto store = NimbraConfig::shareInstance();
        store->clearPersonalInfo();
        store->save();
        manager->configInfo()->setIsOnline(false);
        manager->actionExecuteSuccess(session);
    } else {
        auto code = inner ? inner->resultCode.value_or("") : std::string();
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "%s request failed! resultCode:%@",
                fxActionName<NimbraLogoutAction>(), code);
        manager->actionExecuteFailWithError(
            session, platform::Error{kNimbraLogoutDomain, static_cast<long>(ProvisionSDKUtils::integerValue(code)), ""});
    }
    manager->endUsingOperationSession(session);
}

#include "ProvisionSDK/Action/NimbraAuth/NimbraAuthSupport.h"

#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

namespace provision {

std::uint32_t sequenceOf(const FXId& context) {
    if (auto n = FXCast<std::uint32_t>(context)) return *n;
    return 0;
}

std::shared_ptr<ProvisionSDKOperationSession> outerSession(const std::shared_ptr<FXDictionary>& callback,
                                                           const char* goneTrace) {
    auto request = callback ? callback->objectForKeyAs<AuthRequestBase>(PROVISION_SDK_KEY_REQUEST_INFO) : nullptr;
    auto manager = ProvisionSDKManager::shareInstance();
    auto base = request ? manager->usingOperationSession(sequenceOf(request->callbackContext)) : nullptr;
    auto session = std::dynamic_pointer_cast<ProvisionSDKOperationSession>(base);
    if (!session) {
        if (base) manager->endUsingOperationSession(base);
        FXTRACE(FXTraceLevelDebug, kProvisionTraceCategory, goneTrace);
    }
    return session;
}

std::shared_ptr<FXDictionary> outerCallback(const ProvisionSDKOperation& inner, std::int32_t type,
                                            std::uint32_t sequence, const std::shared_ptr<AuthRequestBase>& input) {
    auto operation = inner.copy();
    operation->type = type;
    operation->sequence = sequence;
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), PROVISION_SDK_KEY_OPERATION_INFO);
    callback->setObjectForKey(FXWrap(input), PROVISION_SDK_KEY_REQUEST_INFO);
    return callback;
}

void finishOuter(const std::shared_ptr<ProvisionSDKOperationSession>& session,
                 const std::shared_ptr<FXDictionary>& callback, bool success, const char* domain) {
    auto manager = ProvisionSDKManager::shareInstance();
    session->performCallback(FXWrap(callback));
    auto operation = callback->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO);
    if (success) {
        manager->actionExecuteSuccess(session);
        return;
    }
    auto code = operation ? operation->resultCode.value_or("") : std::string();
    FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "%s request failed! resultCode:%@", domain, code);
    manager->actionExecuteFailWithError(
        session, platform::Error{domain, static_cast<long>(ProvisionSDKUtils::integerValue(code)), ""});
}

void endRefused(const std::shared_ptr<ProvisionSDKOperationSession>& session, std::int32_t type,
                const std::shared_ptr<AuthRequestBase>& input, const char* domain) {
    ProvisionSDKOperation refused;
    refused.resultCode = std::string("6");
    refused.resultDesc = std::string("IllegalInputParam!");
    finishOuter(session, outerCallback(refused, type, session->mainOpSequence(), input), false, domain);
}

}  // namespace provision

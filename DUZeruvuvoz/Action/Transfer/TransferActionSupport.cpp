#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"

#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace ndtransfer {

std::shared_ptr<NDOperationSession> useSessionBySequence(FXGeneralActionBase& action, std::uint32_t sequence) {
    auto manager = action.hostManager();
    auto session = manager ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(sequence))
                           : nullptr;
    if (!session) FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "the operation is canceled");
    return session;
}

HeldSession useSession(FXGeneralActionBase& action, const FXId& replyDictionary) {
    auto reply = FXDictionaryOf(replyDictionary);
    auto operation = reply ? reply->objectForKeyAs<NDManagerOperation>(kFXHttpRespCbkObj) : nullptr;
    if (!operation) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "the operation is canceled");
        return {};
    }
    return {useSessionBySequence(action, operation->sequence), operation};
}

void endUsing(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session) {
    if (auto manager = action.hostManager(); manager && session) manager->endUsingOperationSession(session);
}

void continueStep(FXGeneralActionBase& action, std::uint32_t sequence, const FXSelector& selector, FXId first) {
    auto self = std::static_pointer_cast<FXGeneralActionBase>(action.shared_from_this());
    if (auto manager = action.hostManager())
        manager->continueActionExecutingWithSelectorWithSessionSequenceWithObject(self, selector, sequence, std::move(first));
}

std::optional<AssetFailure> assetFailureOf(const FXId& sessionObject, const FXId& codeObject) {
    auto session = FXCast<NDOperationSession>(sessionObject);
    auto code = FXCast<std::string>(codeObject);
    if (!session || !code) return std::nullopt;
    return AssetFailure{session, *code};
}

bool replySucceeded(const std::shared_ptr<FXDictionary>& reply) {
    auto flag = reply ? reply->objectForKeyAs<bool>(kFXHttpRespIsSucc) : nullptr;
    return flag && *flag;
}

std::int64_t replyStatus(const std::shared_ptr<FXDictionary>& reply) {
    auto code = reply ? reply->objectForKeyAs<int>(kFXHttpRespHttpResultCode) : nullptr;
    return code ? *code : 0;
}

std::string serviceResultCode(const std::shared_ptr<FXDictionary>& reply) {
    if (!replySucceeded(reply)) return std::to_string(replyStatus(reply));
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    return code ? *code : std::string();
}

std::optional<std::string> serverResultCodeFromResponseString(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return ndreply::last(FXXmlParser(*text).rootNode(), ndreply::frame::resultCodeChild);
}

std::string httpResultCode(const std::shared_ptr<FXDictionary>& reply) {
    auto status = replyStatus(reply);
    if (replySucceeded(reply) && status >= 200 && status <= 299) return "0";
    auto response = reply ? reply->objectForKeyAs<FXHttpAccessorResponse>(kFXHttpRespHttpResponseObject) : nullptr;
    auto service = serverResultCodeFromResponseString(response ? response->responseString() : std::nullopt);
    if (service && !service->empty()) return *service;
    return status != 0 ? std::to_string(status) : "-1";
}

void performCallback(const std::shared_ptr<NDOperationSession>& session,
                     const std::shared_ptr<NDManagerOperation>& operation, const FXId& request, const FXId& response) {
    if (!session) return;
    auto dict = FXDictionary::dictionary();
    // The record as it stands now: the report is read on the caller's thread
    // while this action goes on writing its own record for the next report.
    if (operation) dict->setObjectForKey(FXWrap(operation->copy()), ND_COMPONET_KEY_OPERATION_INFO);
    if (request.has_value()) dict->setObjectForKey(request, ND_COMPONET_KEY_REQUEST_INFO);
    if (response.has_value()) dict->setObjectForKey(response, ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(dict));
}

void succeed(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session) {
    if (auto manager = action.hostManager()) manager->actionExecuteSuccess(session);
}

void fail(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session, const std::string& domain,
          const std::string& resultCode) {
    if (auto manager = action.hostManager())
        manager->actionExecuteFailWithError(session,
                                            platform::Error{domain, static_cast<long>(NDUtils::resultCodeValue(resultCode)), ""});
}

std::string className(const FXGeneralActionBase& action) { return FXClassName(typeid(action)); }

void traceRequestFailed(const FXGeneralActionBase& action, const std::string& resultCode) {
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ request failed! resultCode:%@", className(action), resultCode);
}

std::string nowText() { return NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss"); }

}  // namespace ndtransfer

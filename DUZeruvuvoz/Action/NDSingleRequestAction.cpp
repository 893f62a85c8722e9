#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

NDSingleRequestAction::NDSingleRequestAction(const char* className, const FXSelector& handler, Row row)
    : className_(className), handler_(&handler), row_(row) {}

std::uint32_t NDSingleRequestAction::sendInput(const FXId& input, const std::shared_ptr<NDManagerOperation>& operation) {
    return NDServiceIFAccessor::defaultAccessor()->sendRequestTypeWithInputWithTargetWithActionWithObject(
        row_.requestType, input, shared_from_this(), *handler_, FXWrap(operation));
}

FXId NDSingleRequestAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    if (!row_.responseKey || !reply) return {};
    return reply->objectForKey(row_.responseKey);
}

void NDSingleRequestAction::afterSuccessfulCallback(const std::shared_ptr<NDOperationSession>&,
                                                    const std::shared_ptr<FXDictionary>&) const {}

void NDSingleRequestAction::prepareCallback(const std::shared_ptr<FXDictionary>&, const std::shared_ptr<NDOperationSession>&,
                                            const std::shared_ptr<NDManagerOperation>&) const {}

void NDSingleRequestAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(row_.operationType, session->mainOpSequence());
    auto sequence = sendInput(session->recordObject(row_.input), operation);
    session->currentAccessorSequence = sequence;
    session->currentOperation = operation;
    if (row_.tracesStart)
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory,
                std::string(className_) + " start, session.mainOpSequnce=%d, accessor.sequence=%d",
                session->mainOpSequence(), sequence);
    if (sequence != 0) return;
    // Nothing was sent, so no reply will come: the step ends as a failed
    // exchange ends, and the operation does not stay open.
    auto reply = FXDictionary::dictionary();
    reply->setObjectForKey(FXId(false), kFXHttpRespIsSucc);
    reply->setObjectForKey(FXWrap(operation), kFXHttpRespCbkObj);
    finish(session, operation, reply);
}

void NDSingleRequestAction::handleReply(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto operation = reply ? reply->objectForKeyAs<NDManagerOperation>(kFXHttpRespCbkObj) : nullptr;
    auto manager = hostManager();
    auto session = operation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(operation->sequence))
                       : nullptr;
    if (!session) {
        if (row_.tracesMissingSession) FXTRACE(FXTraceLevelDebug, kNDTraceCategory, row_.missingSessionTrace);
        return;
    }
    finish(session, operation, reply);
    manager->endUsingOperationSession(session);
}

void NDSingleRequestAction::finish(const std::shared_ptr<NDOperationSession>& session,
                                   const std::shared_ptr<NDManagerOperation>& operation,
                                   const std::shared_ptr<FXDictionary>& reply) {
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    bool exchanged = flag && *flag;
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = exchanged;
    operation->resultCode = exchanged && code ? std::optional<std::string>(*code) : std::nullopt;
    if (!exchanged && row_.resultCode == ResultCode::MinusOneOnFailure) operation->resultCode = "-1";
    if (row_.copiesDesc) {
        auto desc = reply->objectForKeyAs<std::string>(kNDReplyDesc);
        operation->resultDesc = desc ? *desc : std::string();
    }
    if (row_.tracesCallback)
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "%@ callBack resultCode:%@", className_, operation->resultCode);
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(row_.input), ND_COMPONET_KEY_REQUEST_INFO);
    // A failed exchange parsed nothing: the reply then holds no reader's entries.
    auto response = responseFromReply(exchanged ? reply : FXDictionary::dictionary());
    if (response.has_value()) callback->setObjectForKey(response, ND_COMPONET_KEY_RESPONSE_INFO);
    prepareCallback(callback, session, operation);
    session->performCallback(FXWrap(callback));

    auto manager = hostManager();
    bool succeeded = exchanged && operation->resultCode == "0";
    if (succeeded) afterSuccessfulCallback(session, reply);
    if (row_.completion == Completion::Lenient || succeeded) {
        manager->actionExecuteSuccess(session);
        return;
    }
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ request failed! resultCode:%@", className_,
            operation->resultCode);
    manager->actionExecuteFailWithError(
        session, platform::Error{row_.errorDomain ? row_.errorDomain : className_, static_cast<long>(NDUtils::resultCodeValue(operation->resultCode.value_or(""))), ""});
}

#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"

#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

std::shared_ptr<NDOperationSession> NDLinkSteps::usingSessionOfReply(const std::shared_ptr<FXManagerBase>& manager,
                                                                     const FXId& reply, const char* key,
                                                                     std::shared_ptr<FXDictionary>* context) {
    auto session = NDPathBatch::usingSessionCarriedByReply(manager, reply, key, context);
    if (!session) FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "session can not be nil!");
    return session;
}

void NDLinkSteps::handleReply(const std::shared_ptr<FXManagerBase>& manager, const FXId& reply, const char* key,
                              const Handler& handle) {
    std::shared_ptr<FXDictionary> context;
    auto session = usingSessionOfReply(manager, reply, key, &context);
    if (!session) return;
    handle(session, context, FXDictionaryOf(reply));
    manager->endUsingOperationSession(session);
}

void NDLinkSteps::sent(std::uint32_t sequence, const std::shared_ptr<NDOperationSession>& session,
                       const std::shared_ptr<FXDictionary>& context, const Handler& handle) {
    session->currentAccessorSequence = sequence;
    if (sequence == 0) handle(session, context, unsentReply(context));
}

std::shared_ptr<FXDictionary> NDLinkSteps::unsentReply(const std::shared_ptr<FXDictionary>& context) {
    auto reply = FXDictionary::dictionary();
    reply->setObjectForKey(FXId(false), kFXHttpRespIsSucc);
    reply->setObjectForKey(FXWrap(context), kFXHttpRespCbkObj);
    return reply;
}

bool NDLinkSteps::readOutcome(const std::shared_ptr<NDManagerOperation>& operation,
                              const std::shared_ptr<FXDictionary>& reply) {
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    bool exchanged = flag && *flag;
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = exchanged;
    if (!exchanged)
        operation->resultCode = "-1";
    else
        operation->resultCode = code ? std::optional<std::string>(*code) : std::nullopt;
    return exchanged && operation->resultCode == "0";
}

void NDLinkSteps::callBack(const std::shared_ptr<NDOperationSession>& session, NDAnySessionKey input,
                           const FXId& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(input), ND_COMPONET_KEY_REQUEST_INFO);
    if (output.has_value()) callback->setObjectForKey(output, ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}

void NDLinkSteps::nextRecord(const std::shared_ptr<NDOperationSession>& session) {
    if (session->currentOperation) session->currentOperation = session->currentOperation->copy();
}

void NDLinkSteps::fail(const std::shared_ptr<FXManagerBase>& manager, const std::shared_ptr<NDOperationSession>& session,
                       const char* className, const char* domain) {
    auto code = session->currentOperation ? session->currentOperation->resultCode : std::nullopt;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ request failed! resultCode:%@", className, code);
    manager->actionExecuteFailWithError(
        session, platform::Error{domain, static_cast<long>(NDUtils::resultCodeValue(code.value_or(""))), ""});
}

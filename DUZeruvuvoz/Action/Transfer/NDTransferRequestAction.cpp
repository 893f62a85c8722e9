#include "DUZeruvuvoz/Action/Transfer/NDTransferRequestAction.h"

#include <string>

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"

NDTransferRequestAction::NDTransferRequestAction(const char* className, const FXSelector& handler, const Traits& traits)
    : className_(className), handler_(handler), traits_(traits) {}

void NDTransferRequestAction::afterSuccess(const std::shared_ptr<NDOperationSession>&, const FXId&) {}

void NDTransferRequestAction::afterFailure(const std::shared_ptr<NDOperationSession>&) {}

void NDTransferRequestAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(traits_.operationType, session->mainOpSequence());
    if (traits_.sendsOnlyUncancelled && session->isCanceled()) return;
    auto sequence = (NDServiceIFAccessor::defaultAccessor().get()->*traits_.send)(
        session->recordObject(traits_.input), shared_from_this(), handler_, FXWrap(operation));
    session->currentAccessorSequence = sequence;
    session->currentOperation = operation;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory,
            std::string(className_) + " start, session.mainOpSequnce=%d, accessor.sequence=%d",
            session->mainOpSequence(), sequence);
}

void NDTransferRequestAction::handleReply(const FXId& replyObject) {
    auto held = ndtransfer::useSession(*this, replyObject);
    auto session = held.session;
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    bool transported = ndtransfer::replySucceeded(reply);
    std::string code;
    if (traits_.resultCode == ResultCode::ServiceOrStatus) {
        code = ndtransfer::serviceResultCode(reply);
    } else {
        auto parsed = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
        code = transported ? (parsed ? *parsed : std::string()) : std::string("-1");
    }
    held.operation->isSuccess = transported;
    held.operation->resultCode = code;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "%@ callBack resultCode:%@", ndtransfer::className(*this), code);
    auto output = outputOf(reply);
    ndtransfer::performCallback(session, held.operation, session->recordObject(traits_.input), output);
    if (transported && code == "0") {
        afterSuccess(session, output);
        ndtransfer::succeed(*this, session);
    } else {
        ndtransfer::traceRequestFailed(*this, code);
        afterFailure(session);
        ndtransfer::fail(*this, session, traits_.domain, code);
    }
    ndtransfer::endUsing(*this, session);
}

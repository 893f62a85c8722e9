#include "DUZeruvuvoz/Action/Message/NDSmsBatch.h"

#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

void NDSmsBatch::begin(const std::shared_ptr<NDOperationSession>& session, std::int32_t type, std::int64_t count) {
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(type, session->mainOpSequence());
    session->totalNum = (count + kBatch - 1) / kBatch;
    session->currntNum = 0;
}

std::shared_ptr<FXDictionary> NDSmsBatch::requestObject(const std::shared_ptr<NDOperationSession>& session,
                                                        FXId continuation) {
    auto object = FXDictionary::dictionary();
    object->setObjectForKey(FXWrap(session), kSession);
    object->setObjectForKey(std::move(continuation), kContinuation);
    return object;
}

std::int64_t NDSmsBatch::completed(const std::shared_ptr<NDOperationSession>& session, std::int64_t total, bool more) {
    return more ? session->currntNum * kBatch : total;
}

void NDSmsBatch::afterBatch(const std::shared_ptr<FXManagerBase>& manager,
                            const std::shared_ptr<NDOperationSession>& session, bool succeeded, bool more,
                            const Texts& texts, const std::function<void()>& next) {
    auto batch = static_cast<int>(session->currntNum);
    if (!succeeded) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, texts.failed, batch);
        NDLinkSteps::fail(manager, session, texts.domain, texts.domain);
        return;
    }
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, texts.done, batch);
    if (!more) {
        manager->actionExecuteSuccess(session);
        return;
    }
    // The record already reported stays as the caller read it.
    NDLinkSteps::nextRecord(session);
    next();
}

#include "DUZeruvuvoz/Action/Transfer/NDRetryingTransferAction.h"

#include <sstream>
#include <vector>

#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"

NDRetryingTransferAction::NDRetryingTransferAction(const char* domain, const FXSelector& inner,
                                                   const FXSelector& retry, const Traits& traits)
    : domain_(domain), inner_(inner), retry_(retry), traits_(traits) {
    expose<&NDRetryingTransferAction::reachableDetect>();
}

void NDRetryingTransferAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation =
        NDManagerOperation::operationWithTypeAndSequence(traits_.operationType, session->mainOpSequence());
    startAttempt(session, false);
}

void NDRetryingTransferAction::startAttempt(const std::shared_ptr<NDOperationSession>& session, bool willRetry) {
    // A cancelled operation starts no new inner one.
    if (session->isCanceled()) return;
    platform::Error error;
    auto sequence = startInner(session, willRetry, &error);
    session->innerOperationSequence = sequence;
    if (sequence != 0) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, std::string(domain_) + " start, session.mainOpSequnce=%d",
                session->mainOpSequence());
        return;
    }
    auto code = std::to_string(error.code);
    FXTRACE(FXTraceLevelError, kNDTraceCategory, traits_.refusedTrace, ndtransfer::className(*this), code);
    auto operation = session->currentOperation;
    operation->isSuccess = false;
    operation->resultCode = code;
    operation->willRetry = false;
    operation->retryDelay = 0;
    ndtransfer::performCallback(session, operation, FXWrap(session->requestBaseData), refusedOutput(session));
    ndtransfer::fail(*this, session, domain_, code);
}

void NDRetryingTransferAction::handleInner(const FXId& reportObject) {
    auto report = FXDictionaryOf(reportObject);
    auto inner = report ? report->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    auto request = report ? report->objectForKeyAs<NDRequestBase>(ND_COMPONET_KEY_REQUEST_INFO) : nullptr;
    auto outerSequence = request ? FXCast<std::uint32_t>(request->callbackContext) : nullptr;
    auto session = outerSequence ? ndtransfer::useSessionBySequence(*this, *outerSequence) : nullptr;
    if (!session) {
        if (!outerSequence) FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "the operation is canceled");
        if (inner) NDManager::shareInstance()->cancelOperation(inner->sequence);
        return;
    }
    auto operation = session->currentOperation;
    operation->isSuccess = inner && inner->isSuccess;
    operation->resultCode = inner ? inner->resultCode : std::nullopt;
    auto code = operation->resultCode.value_or("");
    bool retry = false, pend = false;
    std::int64_t delay = 0;
    NDUtils::shouldRetryWithRetryDelayOrShouldPendByResultCodeRetryTimesShouldHandleServiceError(
        &retry, &delay, &pend, operation->resultCode, session->retryTimes, traits_.serviceErrors);
    operation->willRetry = retry;
    operation->retryDelay = delay;
    operation->isPending = pend;
    auto output = report->objectForKey(ND_COMPONET_KEY_RESPONSE_INFO);
    bool complete = mergeReport(session, output);
    ndtransfer::performCallback(session, operation, FXWrap(session->requestBaseData), output);
    if (code == "0") {
        session->retryTimes = 0;
        if (complete) ndtransfer::succeed(*this, session);
    } else {
        ndtransfer::traceRequestFailed(*this, code);
        if (retry) {
            ++session->retryTimes;
            FXTRACE(FXTraceLevelInfo, kNDTraceCategory, traits_.retryTrace, ndtransfer::className(*this), code,
                    session->retryTimes, delay);
            schedule(session, retry_, delay);
        } else if (pend) {
            ++session->retryTimes;
            std::int64_t index = 0;
            auto wait = detectionDelay(session->retryTimes, &index);
            FXTRACE(FXTraceLevelInfo, kNDTraceCategory, traits_.pendTrace, ndtransfer::className(*this), code, index, wait);
            schedule(session, fxSelector<&NDRetryingTransferAction::reachableDetect>(), wait);
        } else {
            ndtransfer::fail(*this, session, domain_, code);
        }
    }
    ndtransfer::endUsing(*this, session);
}

void NDRetryingTransferAction::retryAttempt(const FXId& sequence) {
    auto number = FXCast<std::uint32_t>(sequence);
    auto session = number ? ndtransfer::useSessionBySequence(*this, *number) : nullptr;
    if (!session) return;
    startAttempt(session, true);
    ndtransfer::endUsing(*this, session);
}

void NDRetryingTransferAction::reachableDetect(const FXId& sequence) {
    auto number = FXCast<std::uint32_t>(sequence);
    auto session = number ? ndtransfer::useSessionBySequence(*this, *number) : nullptr;
    if (!session) return;
    if (NDUtils::isReachableWithAddress(NDUtils::getConfigInfo()->strPingUrl)) {
        session->retryTimes = 0;
        startAttempt(session, true);
    } else {
        ++session->retryTimes;
        std::int64_t index = 0;
        auto wait = detectionDelay(session->retryTimes, &index);
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, traits_.probeTrace, ndtransfer::className(*this), index, wait);
        schedule(session, fxSelector<&NDRetryingTransferAction::reachableDetect>(), wait);
    }
    ndtransfer::endUsing(*this, session);
}

std::int64_t NDRetryingTransferAction::detectionDelay(std::int64_t retryTimes, std::int64_t* indexOut) {
    auto config = NDUtils::getConfigInfo();
    std::vector<std::int64_t> delays;
    std::stringstream list(config->NET_SNIFFER_DELAYS.value_or(""));
    for (std::string item; std::getline(list, item, ',');) delays.push_back(ndtransfer::longLongValue(item));
    std::int64_t index = retryTimes - config->orlenta_Network_RetryCount;
    if (indexOut) *indexOut = index;
    if (delays.empty()) return 0;
    if (index - 1 >= 0 && index - 1 < static_cast<std::int64_t>(delays.size())) return delays[static_cast<std::size_t>(index - 1)];
    return delays.back();
}

void NDRetryingTransferAction::schedule(const std::shared_ptr<NDOperationSession>& session, const FXSelector& selector,
                                        std::int64_t delay) {
    NDManager::shareInstance()->scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
        static_cast<double>(delay) / 1000.0, shared_from_this(), selector, FXId(session->mainOpSequence()), false);
}

#include "DUZeruvuvoz/Action/Outlink/DelLinkAction.h"


#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"
#include "DUZeruvuvoz/Action/Outlink/OutlinkSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "DUZeruvuvoz/Model/DelShareParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include <algorithm>

namespace {
constexpr const char* kDelLinkSession = "session";
constexpr const char* kQueue = "callBackInfo";
constexpr std::size_t kDelLinkBatch = 50;
using IDs = std::vector<std::string>;

std::int64_t delLinkCountOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::delShareInput);
    return input ? static_cast<std::int64_t>(input->shareIDs.size()) : 0;
}
}  // namespace

DelLinkAction::DelLinkAction() { expose<&DelLinkAction::handleDelShare>(); }

void DelLinkAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(12, session->mainOpSequence());
    auto input = session->record(ndkey::delShareInput);
    auto n = delLinkCountOf(session);
    session->totalNum = (n + static_cast<std::int64_t>(kDelLinkBatch) - 1) / static_cast<std::int64_t>(kDelLinkBatch);
    session->currntNum = 0;
    delShareWithArray(session, input ? input->shareIDs : IDs{});
}

void DelLinkAction::delShareWithArray(const std::shared_ptr<NDOperationSession>& session, std::vector<std::string> queue) {
    auto request = std::make_shared<DelOutLinkInput>();
    request->delOutLinkReq = std::make_shared<DelOutLinkReq>();
    request->delOutLinkReq->account = NDUtils::getConfigInfo()->strUserID;
    auto cut = queue.begin() + static_cast<std::ptrdiff_t>(std::min(kDelLinkBatch, queue.size()));
    request->delOutLinkReq->linkIDs.assign(queue.begin(), cut);
    queue.erase(queue.begin(), cut);
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(session), kDelLinkSession);
    context->setObjectForKey(queue, kQueue);
    auto sequence = NDServiceIFAccessor::defaultAccessor()->delOutLinkWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&DelLinkAction::handleDelShare>(), FXWrap(context));
    ++session->currntNum;
    NDLinkSteps::sent(sequence, session, context, [this](const auto& s, const auto& c, const auto& r) { handle(s, c, r); });
}

void DelLinkAction::handleDelShare(const FXId& reply) {
    NDLinkSteps::handleReply(hostManager(), reply, kDelLinkSession, [this](const auto& session, const auto& context, const auto& r) {
        handle(session, context, r);
    });
}

void DelLinkAction::handle(const std::shared_ptr<NDOperationSession>& session,
                           const std::shared_ptr<FXDictionary>& context, const std::shared_ptr<FXDictionary>& reply) {
    bool succeeded = NDLinkSteps::readOutcome(session->currentOperation, reply);
    auto queue = NDPathBatch::idsOf(context, kQueue);
    auto output = std::make_shared<DelShareOutput>();
    output->totalNum = delLinkCountOf(session);
    output->completeNum = queue.empty() ? output->totalNum : session->currntNum * static_cast<std::int64_t>(kDelLinkBatch);
    NDLinkSteps::callBack(session, ndkey::delShareInput, FXWrap(output));
    if (!succeeded) {
        NDLinkSteps::fail(hostManager(), session, fxActionName<DelLinkAction>(), DelOutLinksAction::kFailureDomain);
        return;
    }
    if (queue.empty()) {
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    NDLinkSteps::nextRecord(session);
    delShareWithArray(session, std::move(queue));
}

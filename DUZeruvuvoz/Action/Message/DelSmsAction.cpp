#include "DUZeruvuvoz/Action/Message/DelSmsAction.h"


#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Message/MessageSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Message/NDSmsBatch.h"
#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include <algorithm>

namespace {
using IDs = std::vector<std::string>;

std::shared_ptr<DelSmsInput> delSmsInputOf(const std::shared_ptr<NDOperationSession>& session) {
    return session->record(ndkey::delSmsInput);
}
std::int64_t delSmsCountOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = delSmsInputOf(session);
    return input ? static_cast<std::int64_t>(input->smsID.size()) : 0;
}
}  // namespace

DelSmsAction::DelSmsAction() { expose<&DelSmsAction::handleDelSms>(); }

void DelSmsAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto n = delSmsCountOf(session);
    NDSmsBatch::begin(session, 23, n);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量删除网盘消息和目录开始,每200个一批处理,总共传入 %d 个,共需要 %d 批处理",
            static_cast<int>(n), static_cast<int>(session->totalNum));
    auto input = delSmsInputOf(session);
    delSmsWithArray(session, input ? input->smsID : IDs{});
}

void DelSmsAction::delSmsWithArray(const std::shared_ptr<NDOperationSession>& session, IDs remaining) {
    auto request = std::make_shared<DelCatalogMsgInput>();
    request->account = NDUtils::getConfigInfo()->strUserID;
    auto cut = remaining.begin() + static_cast<std::ptrdiff_t>(
                                       std::min<std::size_t>(NDSmsBatch::kBatch, remaining.size()));
    request->msgIDs.assign(remaining.begin(), cut);
    remaining.erase(remaining.begin(), cut);
    auto context = NDSmsBatch::requestObject(session, std::move(remaining));
    auto sequence = NDServiceIFAccessor::defaultAccessor()->delCatalogMsgInputWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&DelSmsAction::handleDelSms>(), FXWrap(context));
    ++session->currntNum;
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量删除网盘消息和目录 第 %d 批开始开始", static_cast<int>(session->currntNum));
    NDLinkSteps::sent(sequence, session, context, [this](const auto& s, const auto& c, const auto& r) { handle(s, c, r); });
}

void DelSmsAction::handleDelSms(const FXId& reply) {
    NDLinkSteps::handleReply(hostManager(), reply, NDSmsBatch::kSession,
                             [this](const auto& session, const auto& context, const auto& r) { handle(session, context, r); });
}

void DelSmsAction::handle(const std::shared_ptr<NDOperationSession>& session,
                          const std::shared_ptr<FXDictionary>& context, const std::shared_ptr<FXDictionary>& reply) {
    bool succeeded = NDLinkSteps::readOutcome(session->currentOperation, reply);
    auto remaining = context ? context->objectForKeyAs<IDs>(NDSmsBatch::kContinuation) : nullptr;
    bool more = remaining && !remaining->empty();
    auto output = std::make_shared<DelSmsOutput>();
    output->totalNum = delSmsCountOf(session);
    output->completeNum = NDSmsBatch::completed(session, output->totalNum, more);
    NDLinkSteps::callBack(session, ndkey::delSmsInput, FXWrap(output));
    NDSmsBatch::afterBatch(hostManager(), session, succeeded, more,
                           {"批量删除网盘消息和目录 第 %d 批结束", "批量删除网盘消息和目录 第 %d 批失败,中断所有剩余批次",
                            fxActionName<DelCatalogMsgAction>()},
                           [&] { delSmsWithArray(session, *remaining); });
}

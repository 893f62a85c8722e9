#include "DUZeruvuvoz/Action/Message/ListSmsAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Message/MessageSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Message/NDSmsBatch.h"
#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr const char* kListSmsBegin = "BeginIndex";
constexpr const char* kEnd = "EndIndex";

std::shared_ptr<ListSmsInput> listSmsInputOf(const std::shared_ptr<NDOperationSession>& session) {
    return session->record(ndkey::listSmsInput);
}
std::int64_t listSmsCountOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = listSmsInputOf(session);
    return input ? input->endIndex - input->beginIndex + 1 : 0;
}
std::int64_t listSmsNumberOf(const std::shared_ptr<FXDictionary>& d, const char* key) {
    auto value = d ? d->objectForKeyAs<std::int64_t>(key) : nullptr;
    return value ? *value : 0;
}
}  // namespace

ListSmsAction::ListSmsAction() { expose<&ListSmsAction::handleListSms>(); }

void ListSmsAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto n = listSmsCountOf(session);
    NDSmsBatch::begin(session, 24, n);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory,
            "批量查询用户网盘中存储的统一消息,每200个一批处理,总共传入 %d 个,共需要 %d 批处理", static_cast<int>(n),
            static_cast<int>(session->totalNum));
    auto input = listSmsInputOf(session);
    listSmsActionWithDic(session, input ? input->beginIndex : 1, n);
}

void ListSmsAction::listSmsActionWithDic(const std::shared_ptr<NDOperationSession>& session, std::int64_t begin,
                                         std::int64_t remaining) {
    auto page = std::min(remaining, NDSmsBatch::kBatch);
    auto input = listSmsInputOf(session);
    auto request = std::make_shared<GetUniMsgInput>();
    request->account = NDUtils::getConfigInfo()->strUserID;
    request->ctlg = std::string();
    request->numFlg = 1;
    request->mType = -1;
    request->srt = input ? input->orderType : 0;
    request->lType = std::string("0");
    request->snd = std::string();
    request->rcv = std::string();
    request->bTime = std::string();
    request->eTime = std::string();
    request->impt = -1;
    request->bNum = begin;
    request->eNum = begin + page - 1;
    auto next = FXDictionary::dictionary();
    next->setObjectForKey(begin + page, kListSmsBegin);
    next->setObjectForKey(remaining - page, kEnd);
    auto context = NDSmsBatch::requestObject(session, FXWrap(next));
    auto sequence = NDServiceIFAccessor::defaultAccessor()->getUniMsgInputWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&ListSmsAction::handleListSms>(), FXWrap(context));
    ++session->currntNum;
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量查询用户网盘中存储的统一消息 第 %d 批开始",
            static_cast<int>(session->currntNum));
    NDLinkSteps::sent(sequence, session, context, [this](const auto& s, const auto& c, const auto& r) { handle(s, c, r); });
}

void ListSmsAction::handleListSms(const FXId& reply) {
    NDLinkSteps::handleReply(hostManager(), reply, NDSmsBatch::kSession,
                             [this](const auto& session, const auto& context, const auto& r) { handle(session, context, r); });
}

void ListSmsAction::handle(const std::shared_ptr<NDOperationSession>& session,
                           const std::shared_ptr<FXDictionary>& context, const std::shared_ptr<FXDictionary>& reply) {
    bool succeeded = NDLinkSteps::readOutcome(session->currentOperation, reply);
    auto next = context ? FXDictionaryOf(context->objectForKey(NDSmsBatch::kContinuation)) : nullptr;
    auto begin = listSmsNumberOf(next, kListSmsBegin);
    auto remaining = listSmsNumberOf(next, kEnd);
    auto output = std::make_shared<ListSmsOutput>();
    auto parsed = reply->objectForKeyAs<GetUniMsgOutput>(kNDRequestContentIdArray);
    if (parsed && session->currentOperation->isSuccess) output->result = parsed->result;
    output->totalNum = listSmsCountOf(session);
    output->completeNum = NDSmsBatch::completed(session, output->totalNum, remaining >= 1);
    NDLinkSteps::callBack(session, ndkey::listSmsInput, FXWrap(output));
    // A page short of 200 entries in both lists means the store holds no more.
    bool full = output->result && (output->result->ctlgList.size() == static_cast<std::size_t>(NDSmsBatch::kBatch) ||
                                   output->result->msgLst.size() == static_cast<std::size_t>(NDSmsBatch::kBatch));
    if (succeeded && remaining >= 1 && !full)
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量查询用户网盘中存储的统一消息 第 %d 批不足一批,提前结束",
                static_cast<int>(session->currntNum));
    NDSmsBatch::afterBatch(hostManager(), session, succeeded, remaining >= 1 && full,
                           {"批量查询用户网盘中存储的统一消息 第 %d 批结束",
                            "批量查询用户网盘中存储的统一消息 第 %d 批失败,中断所有剩余批次", fxActionName<GetUniMsgAction>()},
                           [&] { listSmsActionWithDic(session, begin, remaining); });
}

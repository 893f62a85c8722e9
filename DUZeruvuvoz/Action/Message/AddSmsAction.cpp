#include "DUZeruvuvoz/Action/Message/AddSmsAction.h"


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
#include <algorithm>

namespace {
using Nodes = std::vector<std::shared_ptr<SmsNode>>;

std::shared_ptr<AddSmsInput> addSmsInputOf(const std::shared_ptr<NDOperationSession>& session) {
    return session->record(ndkey::addSmsInput);
}
std::int64_t addSmsCountOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = addSmsInputOf(session);
    return input ? static_cast<std::int64_t>(input->msg.size()) : 0;
}

// The message folder of each SMS kind.
const char* folderOf(std::int32_t type) {
    switch (type) {
        case 1: return "00019700101000000009";
        case 2: return "00019700101000000014";
        case 3: return "00019700101000000033";
        case 4: return "00019700101000000031";
        case 5: return "00019700101000000034";
        case 6: return "00019700101000000007";
        default: return "";
    }
}

void addResults(Nodes& out, const std::vector<std::optional<std::string>>& seqs, std::int32_t returnType) {
    for (const auto& seq : seqs) {
        auto node = std::make_shared<SmsNode>();
        node->mobileID = seq;
        node->returnType = returnType;
        out.push_back(node);
    }
}

template <class Entry>
std::vector<std::optional<std::string>> seqsOf(const std::vector<std::shared_ptr<Entry>>& entries) {
    std::vector<std::optional<std::string>> out;
    for (const auto& e : entries) out.push_back(e ? e->seq : std::nullopt);
    return out;
}
}  // namespace

AddSmsAction::AddSmsAction() { expose<&AddSmsAction::handleAddSms>(); }

std::shared_ptr<UniMsg> AddSmsAction::messageOfSms(const SmsNode& sms) {
    auto config = NDUtils::getConfigInfo();
    auto m = std::make_shared<UniMsg>();
    m->msgID = sms.ID;
    m->oID = sms.mobileID;
    m->usr = config->strUserID;
    m->rcv = sms.receiver;
    m->snd = sms.Sender;
    m->ttl = std::string("11111111");
    m->mType = 0;
    m->drct = sms.isSend ? 1 : 2;
    m->lType = 20;
    m->t = sms.time;
    m->cc = std::string();
    m->bcc = std::string();
    m->ctlg = config->strVirid.value_or("") + folderOf(sms.type);
    m->txt = sms.content;
    m->mCls = std::string("Informational");
    m->mdType = std::string();
    m->pID = std::string();
    m->dFlg = 1;
    m->rdFlg = sms.isRead ? 1 : 0;
    m->state = 2;
    m->cmnt = std::string("1");
    m->attachInfo = std::string();
    return m;
}

void AddSmsAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto n = addSmsCountOf(session);
    NDSmsBatch::begin(session, 22, n);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量存储统一消息开始,每200个一批处理,总共传入 %d 个,共需要 %d 批处理",
            static_cast<int>(n), static_cast<int>(session->totalNum));
    auto input = addSmsInputOf(session);
    addSmsWithArray(session, input ? input->msg : Nodes{});
}

void AddSmsAction::addSmsWithArray(const std::shared_ptr<NDOperationSession>& session, Nodes remaining) {
    auto request = std::make_shared<AddMultiMsgInput>();
    auto cut = remaining.begin() + static_cast<std::ptrdiff_t>(
                                       std::min<std::size_t>(NDSmsBatch::kBatch, remaining.size()));
    for (auto it = remaining.begin(); it != cut; ++it)
        if (*it) request->msgList.push_back(messageOfSms(**it));
    remaining.erase(remaining.begin(), cut);
    auto context = NDSmsBatch::requestObject(session, std::move(remaining));
    auto sequence = NDServiceIFAccessor::defaultAccessor()->addMultiMsgInputWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&AddSmsAction::handleAddSms>(), FXWrap(context));
    ++session->currntNum;
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量存储统一消息第 %d 批开始", static_cast<int>(session->currntNum));
    NDLinkSteps::sent(sequence, session, context, [this](const auto& s, const auto& c, const auto& r) { handle(s, c, r); });
}

void AddSmsAction::handleAddSms(const FXId& reply) {
    NDLinkSteps::handleReply(hostManager(), reply, NDSmsBatch::kSession,
                             [this](const auto& session, const auto& context, const auto& r) { handle(session, context, r); });
}

void AddSmsAction::handle(const std::shared_ptr<NDOperationSession>& session,
                          const std::shared_ptr<FXDictionary>& context, const std::shared_ptr<FXDictionary>& reply) {
    bool succeeded = NDLinkSteps::readOutcome(session->currentOperation, reply);
    auto remaining = context ? context->objectForKeyAs<Nodes>(NDSmsBatch::kContinuation) : nullptr;
    bool more = remaining && !remaining->empty();
    auto output = std::make_shared<AddSmsOutput>();
    auto parsed = reply->objectForKeyAs<AddMultiMsgOutput>(kNDRequestContentIdArray);
    if (parsed && parsed->addMultiMsg && session->currentOperation->isSuccess) {
        addResults(output->msgNodeArray, seqsOf(parsed->addMultiMsg->succMsgRtList), 1);
        addResults(output->msgNodeArray, seqsOf(parsed->addMultiMsg->failMsgRtList), 2);
        addResults(output->msgNodeArray, seqsOf(parsed->addMultiMsg->dupMsgRtList), 3);
    }
    output->totalNum = addSmsCountOf(session);
    output->completeNum = NDSmsBatch::completed(session, output->totalNum, more);
    NDLinkSteps::callBack(session, ndkey::addSmsInput, FXWrap(output));
    NDSmsBatch::afterBatch(hostManager(), session, succeeded, more,
                           {"批量存储统一消息第 %d 批结束", "批量存储统一消息 第 %d 批失败,中断所有剩余批次", fxActionName<AddMultiMsgAction>()},
                           [&] { addSmsWithArray(session, *remaining); });
}

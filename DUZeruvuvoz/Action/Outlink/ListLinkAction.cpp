#include "DUZeruvuvoz/Action/Outlink/ListLinkAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Outlink/NDLinkSteps.h"
#include "DUZeruvuvoz/Action/Outlink/OutlinkSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Model/ListShareParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr const char* kListLinkSession = "session";
constexpr const char* kPaging = "callBackInfo";
constexpr const char* kListLinkBegin = "BeginIndex";
constexpr const char* kRemaining = "EndIndex";
constexpr std::int64_t kListLinkBatch = 200;

std::int64_t listLinkNumberOf(const std::shared_ptr<FXDictionary>& paging, const char* key) {
    auto value = paging ? paging->objectForKeyAs<std::int64_t>(key) : nullptr;
    return value ? *value : 0;
}

std::shared_ptr<FXDictionary> pagingOf(std::int64_t begin, std::int64_t remaining) {
    auto paging = FXDictionary::dictionary();
    paging->setObjectForKey(FXId(begin), kListLinkBegin);
    paging->setObjectForKey(FXId(remaining), kRemaining);
    return paging;
}

std::int64_t totalOf(const std::shared_ptr<ListShareInput>& input) {
    return input ? input->endIndex - input->beginIndex + 1 : 0;
}
}  // namespace

ListLinkAction::ListLinkAction() { expose<&ListLinkAction::handleListShare>(); }

std::string ListLinkAction::getValue(const std::optional<std::string>& text) { return text.value_or(""); }

std::shared_ptr<LinkNode> ListLinkAction::changeOutLinkToShareNode(const std::shared_ptr<OutLink>& link) {
    auto node = std::make_shared<LinkNode>();
    if (!link) return node;
    node->ShareURL = getValue(link->url);
    node->ThumbURL = getValue(link->smallThumbnail);
    node->lkName = getValue(link->lkName);
    node->CreateTime = getValue(link->ctTime);
    node->UpdateTime = getValue(link->lastUdTime);
    node->shareType = link->objType;
    node->desc = getValue(link->desc);
    node->downloads = link->dlTimes;
    node->ID = getValue(link->linkID);
    node->isSuccess = true;
    return node;
}

void ListLinkAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(13, session->mainOpSequence());
    auto input = session->record(ndkey::listShareInput);
    auto total = totalOf(input);
    session->totalNum = (total + kListLinkBatch - 1) / kListLinkBatch;
    session->currntNum = 0;
    listShareActionWithDic(session, pagingOf(input ? input->beginIndex : 1, total));
}

void ListLinkAction::listShareActionWithDic(const std::shared_ptr<NDOperationSession>& session,
                                            const std::shared_ptr<FXDictionary>& paging) {
    auto begin = listLinkNumberOf(paging, kListLinkBegin);
    auto remaining = listLinkNumberOf(paging, kRemaining);
    auto input = session->record(ndkey::listShareInput);
    auto request = std::make_shared<GetOutLinkLstInput>();
    auto& req = *(request->getOutLinkLstReq = std::make_shared<GetOutLinkLstReq>());
    req.account = NDUtils::getConfigInfo()->strUserID;
    req.srt = input ? input->orderType : 0;
    req.srtDr = 0;
    req.bTime = "";
    req.eTime = "";
    req.bNum = begin;
    req.eNum = remaining <= kListLinkBatch ? begin + remaining - 1 : begin + kListLinkBatch - 1;
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(session), kListLinkSession);
    context->setObjectForKey(FXWrap(remaining <= kListLinkBatch ? pagingOf(begin, 0) : pagingOf(begin + kListLinkBatch, remaining - kListLinkBatch)),
                             kPaging);
    auto sequence = NDServiceIFAccessor::defaultAccessor()->getOutLinkLstWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&ListLinkAction::handleListShare>(), FXWrap(context));
    ++session->currntNum;
    NDLinkSteps::sent(sequence, session, context, [this](const auto& s, const auto& c, const auto& r) { handle(s, c, r); });
}

void ListLinkAction::handleListShare(const FXId& reply) {
    NDLinkSteps::handleReply(hostManager(), reply, kListLinkSession, [this](const auto& session, const auto& context, const auto& r) {
        handle(session, context, r);
    });
}

void ListLinkAction::handle(const std::shared_ptr<NDOperationSession>& session,
                            const std::shared_ptr<FXDictionary>& context, const std::shared_ptr<FXDictionary>& reply) {
    bool succeeded = NDLinkSteps::readOutcome(session->currentOperation, reply);
    auto paging = context->objectForKeyAs<FXDictionary>(kPaging);
    auto remaining = listLinkNumberOf(paging, kRemaining);
    auto links = reply->objectForKeyAs<std::vector<std::shared_ptr<OutLink>>>(kNDRequestContentIdArray);
    FXId response;
    if (links) {
        auto output = std::make_shared<ListShareOutput>();
        output->totalNum = totalOf(session->record(ndkey::listShareInput));
        output->completeNum = remaining == 0 ? output->totalNum : session->currntNum * kListLinkBatch;
        for (const auto& link : *links) output->shareNodeArray.push_back(changeOutLinkToShareNode(link));
        response = FXWrap(output);
    }
    NDLinkSteps::callBack(session, ndkey::listShareInput, response);
    if (!succeeded) {
        NDLinkSteps::fail(hostManager(), session, fxActionName<ListLinkAction>(), fxActionName<GetOutLinkLstAction>());
        return;
    }
    if (remaining > 0 && links && static_cast<std::int64_t>(links->size()) == kListLinkBatch) {
        NDLinkSteps::nextRecord(session);
        listShareActionWithDic(session, paging);
        return;
    }
    if (remaining > 0)
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "ListLink ends early: the batch held %d links",
                links ? static_cast<int>(links->size()) : 0);
    hostManager()->actionExecuteSuccess(session);
}

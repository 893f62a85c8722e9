#include "DUZeruvuvoz/Action/Catalog/SearchAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetAllContentInfosBySuffixParam.h"
#include "DUZeruvuvoz/Model/GetContentInfosByTypeParam.h"
#include "DUZeruvuvoz/Model/SearchCtlgCntntParam.h"
#include "DUZeruvuvoz/Model/SearchParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr std::int32_t kByType = 1, kBySuffix = 2, kByKey = 18;

const FXSelector& handlerOf(std::int32_t type) {
    if (type == kByType) return fxSelector<&SearchAction::handleGetContentInfosByType>();
    if (type == kBySuffix) return fxSelector<&SearchAction::handleGetAllContentInfosBySuffix>();
    return fxSelector<&SearchAction::handleSearchCtlgCntnt>();
}

// The server's (sort key, direction) for a sort order; the suffix search has no order 6.
std::pair<std::int64_t, std::int64_t> sortOf(std::int32_t order, bool suffix) {
    switch (order) {
        case 0: return {1, 0};
        case 1: return {1, 1};
        case 2: return {4, 0};
        case 3: return {4, 1};
        case 4: return {0, 0};
        case 5: return {0, 1};
        case 6: return suffix ? std::make_pair<std::int64_t, std::int64_t>(0, 0) : std::make_pair<std::int64_t, std::int64_t>(3, 0);
        default: return {0, 0};
    }
}

// The server counts from 1; -1 asks for everything.
template <class Record>
void window(Record& record, const SearchInput& input) {
    record.startNumber = input.startIndex == -1 ? -1 : input.startIndex + 1;
    record.endNumber = input.startIndex == -1 ? input.endIndex : input.endIndex + 1;
}

bool isContentType(std::int32_t type) { return (type >= 1 && type <= 5) || type == 99; }
}  // namespace

SearchAction::SearchAction() {
    expose<&SearchAction::handleGetContentInfosByType>();
    expose<&SearchAction::handleGetAllContentInfosBySuffix>();
    expose<&SearchAction::handleSearchCtlgCntnt>();
}

std::shared_ptr<GetContentInfosByTypeInput> SearchAction::setGetContentInfosByTypeInputWithSearchInput(
    const std::shared_ptr<SearchInput>& input) {
    auto record = std::make_shared<GetContentInfosByTypeInput>();
    record->msisdn = NDUtils::getConfigInfo()->strUserID;
    record->isSumnum = 1;
    auto sort = sortOf(input->orderType, false);
    record->contentSortType = sort.first;
    record->sortDirection = sort.second;
    record->contentType = input->searchType;
    window(*record, *input);
    return record;
}

std::shared_ptr<GetAllContentInfosBySuffixInput> SearchAction::setGetAllContentInfosBySuffixInputWithSearchInput(
    const std::shared_ptr<SearchInput>& input) {
    auto record = std::make_shared<GetAllContentInfosBySuffixInput>();
    record->msisdn = NDUtils::getConfigInfo()->strUserID;
    record->isSumnum = 1;
    auto sort = sortOf(input->orderType, true);
    record->contentSortType = sort.first;
    record->sortDirection = sort.second;
    record->contentSuffix = input->query;
    window(*record, *input);
    return record;
}

void SearchAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(43, session->mainOpSequence());
    auto input = session->record(ndkey::searchInput);
    if (input && isContentType(input->searchType)) {
        session->setRecord(ndkey::getContentInfosByTypeInput, setGetContentInfosByTypeInputWithSearchInput(input));
        send(session, kByType, session->recordObject(ndkey::getContentInfosByTypeInput));
    } else if (input && input->searchType == 102) {
        session->setRecord(ndkey::getAllContentInfosBySuffixInput, setGetAllContentInfosBySuffixInputWithSearchInput(input));
        send(session, kBySuffix, session->recordObject(ndkey::getAllContentInfosBySuffixInput));
    } else if (input && input->searchType == 101) {
        auto record = std::make_shared<SearchCtlgCntntInput>();
        auto req = record->searchCtlgCntntReq = std::make_shared<SearchCtlgCntntReq>();
        req->account = NDUtils::getConfigInfo()->strUserID;
        if (auto node = NDUtils::convertPathToID(input->path)) req->parentCtlgID = node->fileNodeID;
        auto key = std::make_shared<SearchCtlgCntntKey>();
        key->keyWord = input->query;
        req->keyList = {key};
        req->depth = -1;
        req->orderField = "1";
        req->startNum = input->startIndex;
        req->endNum = input->endIndex;
        session->setRecord(ndkey::searchCtlgCntntInput, record);
        send(session, kByKey, FXWrap(record));
    } else {
        // An unknown search type ends at once with one failure callback.
        session->currentOperation->isSuccess = false;
        session->currentOperation->resultCode = "-1";
        auto callback = FXDictionary::dictionary();
        callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
        callback->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
        session->performCallback(FXWrap(callback));
        hostManager()->actionExecuteFailWithError(session, std::nullopt);
    }
}

void SearchAction::send(const std::shared_ptr<NDOperationSession>& session, std::int32_t type, const FXId& record) {
    // Every request carries its record in the form the handlers read it back.
    auto object = FXDictionary::dictionary();
    object->setObjectForKey(FXWrap(session->currentOperation), "NDManagerOperation");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->sendRequestTypeWithInputWithTargetWithActionWithObject(
        type, record, shared_from_this(), handlerOf(type), FXWrap(object));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    // Nothing went out: the page ends as a failed exchange does (the session is held by the caller here).
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::searchInput), ND_COMPONET_KEY_REQUEST_INFO);
    session->performCallback(FXWrap(callback));
    hostManager()->actionExecuteSuccess(session);
}

void SearchAction::handleGetContentInfosByType(const FXId& reply) { handlePage(reply, kByType); }
void SearchAction::handleGetAllContentInfosBySuffix(const FXId& reply) { handlePage(reply, kBySuffix); }
void SearchAction::handleSearchCtlgCntnt(const FXId& reply) { handlePage(reply, kByKey); }

void SearchAction::handlePage(const FXId& replyObject, std::int32_t type) {
    auto manager = hostManager();
    auto session = NDPathBatch::usingSessionOfBatchReply(manager, replyObject, true, nullptr);
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    auto operation = session->currentOperation;
    auto input = session->record(ndkey::searchInput);
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
    if (!operation->isSuccess || operation->resultCode != "0") {
        session->performCallback(FXWrap(callback));
        manager->actionExecuteSuccess(session);
        manager->endUsingOperationSession(session);
        return;
    }
    std::optional<std::vector<std::shared_ptr<NDContentInfo>>> contents;
    std::int64_t total = 0;
    if (type == kByType || type == kBySuffix) {
        std::shared_ptr<NDGetDiskResult> result;
        if (auto out = reply->objectForKeyAs<GetContentInfosByTypeOutput>("GetContentInfosByTypeOutput")) result = out->getDiskResult;
        if (auto out = reply->objectForKeyAs<GetAllContentInfosBySuffixOutput>("GetAllContentInfosBySuffixOutput"))
            result = out->getDiskResult;
        if (result) {
            contents = result->contentList;
            total = result->nodeCount;
        }
    } else if (auto out = reply->objectForKeyAs<SearchCtlgCntntOutput>("SearchCtlgCntntOutput");
               out && out->searchCtlgCntntRes) {
        contents = out->searchCtlgCntntRes->contentList;
        total = out->searchCtlgCntntRes->totalCount;
    }
    auto output = std::make_shared<SearchOutput>();
    if (contents && !contents->empty()) {
        bool extInfo = NDUtils::fileNodesCarryExtInfo();
        for (const auto& content : *contents)
            output->fileNodeArray.push_back(NDUtils::changeNDContentInfoTofileNode(content, extInfo));
    }
    if (type != kByKey && !output->fileNodeArray.empty()) {
        // Only into the cache of the user who searched: after their sign-out
        // the page is still answered, but the next user's cache is left alone.
        NDDatabaseManager::TenureHold held(session->databaseMark);
        NDDatabaseManager::shareInstance()->saveFolderViewFileCacheWithArray(output->fileNodeArray);
    }
    output->totalCount = total;
    output->processedCount = session->value(ndkey::searchProcessedCount).value_or(0) +
                             static_cast<std::int64_t>(output->fileNodeArray.size());
    session->setValue(ndkey::searchProcessedCount, output->processedCount);
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
    // Paging on; a page without nodes ends it, since asking again would bring the same range.
    bool more = input && input->startIndex == -1 && output->processedCount < total && !output->fileNodeArray.empty();
    if (more) {
        auto next = output->processedCount + 1;
        auto last = output->processedCount + static_cast<std::int64_t>(output->fileNodeArray.size());
        FXId record;
        if (type == kByType) {
            auto r = session->record(ndkey::getContentInfosByTypeInput);
            r->startNumber = next;
            r->endNumber = last;
            record = FXWrap(r);
        } else if (type == kBySuffix) {
            auto r = session->record(ndkey::getAllContentInfosBySuffixInput);
            r->startNumber = next;
            r->endNumber = last;
            record = FXWrap(r);
        } else {
            auto r = session->record(ndkey::searchCtlgCntntInput);
            r->searchCtlgCntntReq->startNum = next;
            r->searchCtlgCntntReq->endNum = last;
            record = FXWrap(r);
        }
        send(session, type, record);
    } else {
        manager->actionExecuteSuccess(session);
    }
    manager->endUsingOperationSession(session);
}

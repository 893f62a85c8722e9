#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDFolderCacheUpdate.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr const char* kSessionKey = "ndOperationSession";
constexpr const char* kOutputKey = "ListDirOutput";
constexpr const char* kMarkKey = "deletionMark";

bool listDirSyncsWholeTree() { return NDUtils::getConfigInfo()->orlenta_FileOprListDirSyncType == 1; }

// The folder an ID of the list names: its last path component, mapped from a preset ID.
std::string parentOf(const std::string& id) {
    auto slash = id.find_last_of('/');
    auto last = slash == std::string::npos ? id : id.substr(slash + 1);
    return NDUtils::queryCloudCatalogID(last).value_or(last);
}

std::shared_ptr<SyncDirFileInfoReq> listDirRequestOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::syncDirFileInfoInput);
    return input ? input->syncDirFileInfoReq : nullptr;
}

std::shared_ptr<FXDictionary> listDirCallbackWith(const std::shared_ptr<NDOperationSession>& session,
                                           const std::shared_ptr<ListDirOutput>& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::listDirInput), ND_COMPONET_KEY_REQUEST_INFO);
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    return callback;
}

using Query = ListDirAction::FileNodes (NDDatabaseManager::*)(const NDDatabaseManager::Text&, std::int32_t,
                                                              std::int64_t, std::int64_t);
using Count = std::int64_t (NDDatabaseManager::*)(const NDDatabaseManager::Text&);

// The parents laid end to end: each one's rows count, the window takes what falls in it.
std::int64_t queryParents(ListDirAction::FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order,
                          std::int64_t limit, std::int64_t offset, Query query, Count count) {
    auto db = NDDatabaseManager::shareInstance();
    std::int64_t total = 0;
    std::int64_t before = 0;
    for (const auto& id : ids) {
        auto parent = parentOf(id);
        auto rows = ((*db).*count)(parent);
        total += rows;
        if (limit < 0) {
            auto all = ((*db).*query)(parent, order, -1, 0);
            nodes.insert(nodes.end(), all.begin(), all.end());
        } else {
            auto wanted = limit - static_cast<std::int64_t>(nodes.size());
            auto from = offset - before;
            if (wanted > 0 && from < rows) {
                auto page = ((*db).*query)(parent, order, wanted, from > 0 ? from : 0);
                nodes.insert(nodes.end(), page.begin(), page.end());
            }
        }
        before += rows;
    }
    return total;
}
}  // namespace

ListDirAction::ListDirAction() {
    expose<&ListDirAction::handleListDirBySyncDir>();
    expose<&ListDirAction::syncFinalLogic>();
}

bool ListDirAction::isSyncing() {
    std::lock_guard lock(syncingLock_);
    return syncing_;
}

void ListDirAction::setSyncing(bool syncing) {
    std::lock_guard lock(syncingLock_);
    syncing_ = syncing;
}

void ListDirAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(operationType(), session->mainOpSequence());
    if (session->isForceSync)
        startToListDirBySyncDirFileInfo(session);
    else
        listDirCacheForUI(session);
}

std::vector<std::string> ListDirAction::listedIDs(const std::shared_ptr<NDOperationSession>& session) {
    auto request = listDirRequestOf(session);
    std::vector<std::string> ids = request ? request->catalogIDList : std::vector<std::string>{};
    if (!listDirSyncsWholeTree()) return ids;
    // The whole tree is synchronised from the root; the caller still sees its own folder.
    ids.clear();
    auto input = session->record(ndkey::listDirInput);
    auto path = input ? input->path : std::nullopt;
    if (NDUtils::getNDPathType(path) == 3) {
        ids.push_back(path->substr(0, path->size() - 1));
    } else if (auto node = NDUtils::convertPathToID(path); node && node->fileNodeID) {
        ids.push_back(*node->fileNodeID);
    }
    return ids;
}

void ListDirAction::listDirCacheForUI(const std::shared_ptr<NDOperationSession>& session) {
    auto operation = session->currentOperation;
    operation->isSuccess = true;
    operation->resultCode = "0";
    auto ids = listedIDs(session);
    auto input = session->record(ndkey::listDirInput);
    auto nodes = obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
        ids, input ? input->orderType : 0, input ? input->startIndex : 0, input ? input->endIndex : 0);
    auto row = ids.empty() ? nullptr : NDDatabaseManager::shareInstance()->queryFolderViewFolderCacheByCatalogID(parentOf(ids.back()));
    auto output = std::make_shared<ListDirOutput>();
    output->isFirstLoad = !row || !row->localUpdateTime || row->localUpdateTime->empty();
    output->fileNodesArray = nodes;
    output->processedCount = 1;
    output->totalSyncCount = 1;
    output->totalBackCount = static_cast<std::int64_t>(nodes.size());
    output->totalCount = static_cast<std::int64_t>(nodes.size());
    session->performCallback(FXWrap(listDirCallbackWith(session, output)));
    hostManager()->actionExecuteSuccess(session);
}

void ListDirAction::startToListDirBySyncDirFileInfo(const std::shared_ptr<NDOperationSession>& session) {
    session->addFinalLogicWithTarget(fxSelector<&ListDirAction::syncFinalLogic>(), shared_from_this());
    setSyncing(true);
    auto request = listDirRequestOf(session);
    if (listDirBySyncDirFileInfoInputDepthToken(session, listDirSyncsWholeTree() ? -1 : 1, request ? request->syncToken : 0,
                                                nullptr))
        return;
    // Nothing went out, so no page will come: the listing ends as a failed page does.
    notSent(session);
}

bool ListDirAction::listDirBySyncDirFileInfoInputDepthToken(const std::shared_ptr<NDOperationSession>& session,
                                                            std::int64_t depth, std::int64_t token,
                                                            const std::shared_ptr<ListDirOutput>& output) {
    auto sessionRequest = listDirRequestOf(session);
    auto input = std::make_shared<SyncDirFileInfoInput>();
    auto& req = *(input->syncDirFileInfoReq = std::make_shared<SyncDirFileInfoReq>());
    if (sessionRequest) {
        req.account = sessionRequest->account;
        req.catalogIDList = sessionRequest->catalogIDList;
        sessionRequest->syncToken = token;
    }
    req.syncFlag = 1;
    req.syncToken = token;
    req.depth = depth;
    auto snapshot = NDDatabaseManager::shareInstance()->querySdkConfigValueForKey("snapshotToken");
    req.snapshotToken = snapshot ? std::strtoll(snapshot->c_str(), nullptr, 10) : 0;
    req.inhDelItem = "0";
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(session), kSessionKey);
    if (output) context->setObjectForKey(FXWrap(output), kOutputKey);
    // The page is written only into the database open when it was asked for.
    context->setObjectForKey(NDDatabaseManager::shareInstance()->cacheDeletionMark(), kMarkKey);
    auto sequence = NDServiceIFAccessor::defaultAccessor()->syncDirFileInfoWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&ListDirAction::handleListDirBySyncDir>(), FXWrap(context));
    session->currentAccessorSequence = sequence;
    if (sequence == 0) setSyncing(false);
    return sequence != 0;
}

void ListDirAction::notSent(const std::shared_ptr<NDOperationSession>& session) {
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    fail(session);
}

bool ListDirAction::droppedAfterASignOut(const std::shared_ptr<NDOperationSession>& session, const std::uint64_t* mark) {
    // After a sign-out the cache open now, if any, is another user's.
    if (!session->beganUnderAnotherDatabase() && (!mark || NDDatabaseManager::shareInstance()->isCurrentMark(*mark)))
        return false;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the listing was asked for, its page is dropped");
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    setSyncing(false);
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
    return true;
}

void ListDirAction::fail(const std::shared_ptr<NDOperationSession>& session) {
    listDirFromCacheWithOutput(session, nullptr);
    setSyncing(false);
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void ListDirAction::handleListDirBySyncDir(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = NDPathBatch::usingSessionCarriedByReply(manager, replyObject, kSessionKey, &context);
    if (!session) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the operation is canceled");
        setSyncing(false);
        return;
    }
    auto output = context->objectForKeyAs<ListDirOutput>(kOutputKey);
    if (!output) output = std::make_shared<ListDirOutput>();
    auto operation = session->currentOperation;
    if (droppedAfterASignOut(session, context->objectForKeyAs<NDDatabaseManager::DeletionMark>(kMarkKey))) {
        manager->endUsingOperationSession(session);
        return;
    }
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = flag && *flag;
    operation->resultCode = code ? std::optional<std::string>(*code) : std::nullopt;
    auto page = reply->objectForKeyAs<SyncDirFileInfoOutput>("SyncDirFileInfoOutput");
    auto res = page ? page->syncDirFileInfoRsp : nullptr;
    if (!operation->isSuccess || operation->resultCode != "0" || !res) {
        // An exchange that brought no reply (a server error, bytes that are no
        // reply) has no result code of its own: the answer must not read as a success.
        if (!operation->resultCode || *operation->resultCode == "0") operation->resultCode = "-1";
        fail(session);
        manager->endUsingOperationSession(session);
        return;
    }
    // The page's writes and the sync tokens are held to the asker's
    // database, should the sign-out fall while they run.
    std::optional<NDDatabaseManager::TenureHold> held(std::in_place, session->databaseMark);
    // The list shown is read back from the caches: a page they could not
    // keep (a full disk) would show as a folder emptied.
    if (!saveDataToDBCache(FXWrap(page))) {
        bool refused = held->refused();
        held.reset();
        if (refused && droppedAfterASignOut(session, nullptr)) {
            manager->endUsingOperationSession(session);
            return;
        }
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "the listing's page could not be kept in the caches");
        operation->isSuccess = false;
        operation->resultCode = NDManagerOperation::kNotKept;
        fail(session);
        manager->endUsingOperationSession(session);
        return;
    }
    output->processedCount += static_cast<std::int64_t>((res->contentInfoList ? res->contentInfoList->size() : 0) +
                                                        (res->catalogInfoList ? res->catalogInfoList->size() : 0));
    auto request = listDirRequestOf(session);
    bool finished = res->completed == 1 || (request && res->syncToken == request->syncToken);
    if (finished) {
        auto db = NDDatabaseManager::shareInstance();
        if (res->snapshotToken != 0) db->setSdkConfigValueForKey(std::to_string(res->snapshotToken), "snapshotToken");
        db->setSdkConfigValueForKey(NDUtils::getcurrentDateStr(), "listDirSyncUpdateTime");
        held.reset();
        setSyncing(false);
        listDirFromCacheWithOutput(session, output);
        updateCatalogLocalUpdateTimeWithToken(session, res->syncToken);
        manager->actionExecuteSuccess(session);
    } else {
        held.reset();
        uncompletedProgressWithOutput(session, output);
        updateCatalogLocalUpdateTimeWithToken(session, res->syncToken);
        if (!listDirBySyncDirFileInfoInputDepthToken(session, listDirSyncsWholeTree() ? -1 : 1, res->syncToken, output))
            notSent(session);
    }
    manager->endUsingOperationSession(session);
}

bool ListDirAction::saveDataToDBCache(const FXId& pageObject) {
    std::optional<std::vector<std::shared_ptr<NDContentInfo>>> contents;
    std::optional<std::vector<std::shared_ptr<CatalogInfo>>> catalogs;
    if (auto sync = FXCast<SyncDirFileInfoOutput>(pageObject); sync && sync->syncDirFileInfoRsp) {
        contents = sync->syncDirFileInfoRsp->contentInfoList;
        catalogs = sync->syncDirFileInfoRsp->catalogInfoList;
    } else if (auto disk = FXCast<GetDiskOutput>(pageObject); disk && disk->getDiskResult) {
        contents = disk->getDiskResult->contentList;
        catalogs = disk->getDiskResult->catalogList;
    } else {
        return true;
    }
    NDFolderCacheUpdate update;
    if (contents)
        for (const auto& content : *contents) update.addContent(content);
    if (catalogs)
        for (const auto& catalog : *catalogs) update.addCatalog(catalog, NDUtils::changeNDCatalogInfoTofileNode(catalog));
    return update.applyDeletesFirst();
}

void ListDirAction::updateCatalogLocalUpdateTimeWithToken(const std::shared_ptr<NDOperationSession>& session,
                                                          std::int64_t token) {
    auto request = listDirRequestOf(session);
    if (!request || request->catalogIDList.empty()) return;
    NDDatabaseManager::TenureHold held(session->databaseMark);
    auto db = NDDatabaseManager::shareInstance();
    auto now = NDUtils::getcurrentDateStr();
    auto record = [&](const std::string& id) {
        auto row = db->queryFolderViewFolderCacheByCatalogID(id);
        if (!row) return;
        row->localUpdateTime = now;
        row->syncToken = std::to_string(token);
        db->updateFolderViewFolderCacheWithFullFileNode(row);
    };
    record(parentOf(request->catalogIDList.front()));
    if (listDirSyncsWholeTree())
        if (auto root = NDUtils::getConfigInfo()->getStrNdUserRootid()) record(*root);
}

void ListDirAction::uncompletedProgressWithOutput(const std::shared_ptr<NDOperationSession>& session,
                                                  const std::shared_ptr<ListDirOutput>& output) {
    auto progress = std::make_shared<ListDirOutput>();
    progress->processedCount = output ? output->processedCount : 0;
    session->performCallback(FXWrap(listDirCallbackWith(session, progress)));
}

void ListDirAction::listDirFromCacheWithOutput(const std::shared_ptr<NDOperationSession>& session,
                                               const std::shared_ptr<ListDirOutput>& output) {
    auto input = session->record(ndkey::listDirInput);
    FileNodes nodes;
    {
        // The asker's cache only: after their sign-out it reads as empty.
        NDDatabaseManager::TenureHold held(session->databaseMark);
        nodes = obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
            listedIDs(session), input ? input->orderType : 0, input ? input->startIndex : 0, input ? input->endIndex : 0);
    }
    auto answer = std::make_shared<ListDirOutput>();
    answer->fileNodesArray = nodes;
    answer->processedCount = output ? output->processedCount : 0;
    answer->totalSyncCount = answer->processedCount;
    answer->totalBackCount = static_cast<std::int64_t>(nodes.size());
    answer->totalCount = static_cast<std::int64_t>(nodes.size());
    answer->isFirstLoad = false;
    session->performCallback(FXWrap(listDirCallbackWith(session, answer)));
}

ListDirAction::FileNodes ListDirAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
    const std::vector<std::string>& ids, std::int32_t order, std::int64_t startIndex, std::int64_t endIndex) {
    FileNodes folders, files;
    if (endIndex < 1 || startIndex < 0) {
        queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(folders, ids, order, -1, 0);
        queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffset(files, ids, order, -1, 0);
    } else {
        auto limit = endIndex - startIndex;
        auto folderTotal = queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(folders, ids, order, limit,
                                                                                       startIndex);
        auto got = static_cast<std::int64_t>(folders.size());
        if (got < limit)
            queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffset(
                files, ids, order, limit - got, startIndex > folderTotal ? startIndex - folderTotal : 0);
    }
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

std::int64_t ListDirAction::queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(
    FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
    std::int64_t offset) {
    return queryParents(nodes, ids, order, limit, offset,
                        &NDDatabaseManager::queryFolderViewFolderCacheByParentCatalogIDOrderbyWithLimitWithOffset,
                        &NDDatabaseManager::queryFolderViewFolderCacheCountByParentCatalogID);
}

std::int64_t ListDirAction::queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffset(
    FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
    std::int64_t offset) {
    return queryParents(nodes, ids, order, limit, offset,
                        &NDDatabaseManager::queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffset,
                        &NDDatabaseManager::queryFolderViewFileCacheCountByParentCatalogID);
}

void ListDirAction::syncFinalLogic(const FXId& sessionObject) {
    auto session = FXCast<FXSessionBase>(sessionObject);
    if (session && session->isCanceled()) setSyncing(false);
}

#include "DUZeruvuvoz/Action/Catalog/ListSubDirContentAction.h"

#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/ListSubDirContentParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

void ListSubDirContentAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = NDManagerOperation::operationWithTypeAndSequence(53, session->mainOpSequence());
    session->currentOperation = operation;
    readCacheFrom(session, operation);
}

void ListSubDirContentAction::readCacheFrom(const std::shared_ptr<NDOperationSession>& session,
                                            const std::shared_ptr<NDManagerOperation>& operation) {
    operation->isSuccess = true;
    operation->resultCode.emplace(1, '0');  // the string literal form trips a false -Wrestrict here
    auto input = session->record(ndkey::listSubDirContentInput);
    std::vector<std::string> ids;
    if (input) {
        auto kind = NDUtils::getNDPathType(input->path);
        if (kind == 1) {
            if (auto node = NDUtils::convertPathToID(input->path); node && node->fileNodeID) ids.push_back(*node->fileNodeID);
        } else if (kind == 3) {
            ids.push_back(input->path->substr(0, input->path->size() - 1));
        }
    }
    FileNodes nodes;
    if (input && !ids.empty())
        nodes = obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndexAndContentTypeAndContainType(
            ids, input->orderType, input->startIndex, input->endIndex, input->contentType, input->containType);
    auto row = ids.empty() ? nullptr
                           : NDDatabaseManager::shareInstance()->queryFolderViewFolderCacheByCatalogID(
                                 NDUtils::queryCloudCatalogID(ids.front()));
    auto output = std::make_shared<ListSubDirContentOutput>();
    output->fileNodesArray = nodes;
    output->processedCount = 1;
    output->totalSyncCount = 1;
    output->totalBackCount = static_cast<std::int64_t>(nodes.size());
    output->totalCount = static_cast<std::int64_t>(nodes.size());
    output->isFirstLoad = !row || !row->localUpdateTime || row->localUpdateTime->empty();
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
    hostManager()->actionExecuteSuccess(session);
}

ListSubDirContentAction::FileNodes
ListSubDirContentAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndexAndContentTypeAndContainType(
    const std::vector<std::string>& ids, std::int32_t order, std::int64_t startIndex, std::int64_t endIndex,
    std::int64_t contentType, std::int64_t containType) {
    FileNodes folders, files;
    bool withFolders = containType == 1;
    if (endIndex <= 0 || startIndex < 0) {
        if (withFolders) queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(folders, ids, order, -1, 0);
        queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffsetAndContentType(files, ids, order, -1, 0, contentType);
    } else {
        auto limit = endIndex - startIndex;
        if (limit < 0) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "Param Error. startIndex:%d, endIndex:%d.", startIndex, endIndex);
            return {};
        }
        std::int64_t folderTotal = 0;
        if (withFolders)
            folderTotal = queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(folders, ids, order, limit, startIndex);
        auto got = static_cast<std::int64_t>(folders.size());
        if (got < limit)
            queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffsetAndContentType(
                files, ids, order, limit - got, startIndex - folderTotal > 0 ? startIndex - folderTotal : 0, contentType);
    }
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

std::int64_t ListSubDirContentAction::queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(
    FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit,
    std::int64_t offset) {
    return ListDirAction::queryFolderViewFolderCacheWithAndIDAndOrderAndLimitAndOffset(nodes, ids, order, limit, offset);
}

std::int64_t ListSubDirContentAction::queryFolderViewFileCacheWithAndIDAndOrderAndLimitAndOffsetAndContentType(
    FileNodes& nodes, const std::vector<std::string>& ids, std::int32_t order, std::int64_t limit, std::int64_t offset,
    std::int64_t contentType) {
    auto db = NDDatabaseManager::shareInstance();
    std::int64_t total = 0, before = 0;
    for (const auto& id : ids) {
        auto slash = id.find_last_of('/');
        auto last = slash == std::string::npos ? id : id.substr(slash + 1);
        auto parent = NDUtils::queryCloudCatalogID(last).value_or(last);
        auto rows = db->queryFolderViewFileCacheCountByParentCatalogIDAndContentType(parent, contentType);
        total += rows;
        auto wanted = limit < 0 ? -1 : limit - static_cast<std::int64_t>(nodes.size());
        auto from = limit < 0 ? 0 : offset - before;
        if ((limit < 0 || wanted > 0) && from < rows) {
            auto page = db->queryFolderViewFileCacheByParentCatalogIDOrderbyWithLimitWithOffsetAndContentType(
                parent, order, wanted, from > 0 ? from : 0, static_cast<std::uint64_t>(contentType));
            nodes.insert(nodes.end(), page.begin(), page.end());
        }
        before += rows;
    }
    return total;
}

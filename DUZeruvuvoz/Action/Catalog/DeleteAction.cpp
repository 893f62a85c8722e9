#include "DUZeruvuvoz/Action/Catalog/DeleteAction.h"


#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/DeleteParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include <algorithm>

namespace {
constexpr std::size_t kDeleteBatch = 200;
using IDs = std::vector<std::string>;
using B = NDPathBatch;

std::shared_ptr<MgtVirDirInfoReq> deleteRequestOf(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::mgtVirDirInfoInput);
    return input ? input->mgtVirDirInfoReq : nullptr;
}

}  // namespace

DeleteAction::DeleteAction() {
    expose<&DeleteAction::handleMgtVirDirInfo>();
    expose<&DeleteAction::listDirCallback>();
}

void DeleteAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(42, session->mainOpSequence());
    auto request = deleteRequestOf(session);
    auto batch = request ? B::startBatch(request->catalogIDList, request->contentIDList) : B::startBatch({}, {});
    deleteContentCatalogWithDic(session, batch);
}

void DeleteAction::deleteContentCatalogWithDic(const std::shared_ptr<NDOperationSession>& session,
                                               const std::shared_ptr<FXDictionary>& batch) {
    auto catalogs = B::idsOf(batch, "catalogInfoList");
    auto contents = B::idsOf(batch, "contentInfoList");
    auto sentCatalogs = B::take(catalogs, kDeleteBatch);
    auto sentContents = B::take(contents, kDeleteBatch - sentCatalogs.size());
    auto input = std::make_shared<MgtVirDirInfoInput>();
    input->mgtVirDirInfoReq = std::make_shared<MgtVirDirInfoReq>();
    if (auto request = deleteRequestOf(session)) {
        input->mgtVirDirInfoReq->account = request->account;
        input->mgtVirDirInfoReq->virCatalogID = request->virCatalogID;
        input->mgtVirDirInfoReq->opr = request->opr;
    }
    input->mgtVirDirInfoReq->catalogIDList = sentCatalogs;
    input->mgtVirDirInfoReq->contentIDList = sentContents;
    IDs current = sentCatalogs;
    current.insert(current.end(), sentContents.begin(), sentContents.end());
    batch->setObjectForKey(catalogs, "catalogInfoList");
    batch->setObjectForKey(contents, "contentInfoList");
    batch->setObjectForKey(sentCatalogs, "RequestCatalogInfoList");
    batch->setObjectForKey(sentContents, "RequestContentInfoList");
    batch->setObjectForKey(current, "CurrentRequest");
    batch->setObjectForKey(FXWrap(session->currentOperation), "NDManagerOperation");
    batch->setObjectForKey(FXWrap(input), "MgtVirDirInfoInput");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->mgtVirDirInfoWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&DeleteAction::handleMgtVirDirInfo>(), FXWrap(batch));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    // Nothing went out: the operation fails as after a failed exchange.
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    report(session, nullptr);
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void DeleteAction::report(const std::shared_ptr<NDOperationSession>& session,
                          const std::shared_ptr<DeleteOutput>& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::deleteInput), ND_COMPONET_KEY_REQUEST_INFO);
    if (output) callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}

void DeleteAction::nextOrSuccess(const std::shared_ptr<NDOperationSession>& session,
                                 const std::shared_ptr<FXDictionary>& batch) {
    if (!B::idsOf(batch, "catalogInfoList").empty() || !B::idsOf(batch, "contentInfoList").empty())
        deleteContentCatalogWithDic(session, batch);
    else
        hostManager()->actionExecuteSuccess(session);
}

void DeleteAction::handleMgtVirDirInfo(const FXId& replyObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> batch;
    auto session = B::usingSessionOfBatchReply(manager, replyObject, true, &batch);
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    auto operation = batch->objectForKeyAs<NDManagerOperation>("NDManagerOperation");
    bool remaining = !B::idsOf(batch, "catalogInfoList").empty() || !B::idsOf(batch, "contentInfoList").empty();
    if (operation->isSuccess && operation->resultCode != "0" && remaining) {
        // A refused batch is reported as such, and the next one still goes.
        report(session, nullptr);
        // The reported record stays the refusal; the next batch has a record of its own.
        session->currentOperation = operation->copy();
        deleteContentCatalogWithDic(session, batch);
    } else if (!operation->isSuccess || operation->resultCode != "0") {
        report(session, nullptr);
        manager->actionExecuteFailWithError(session, std::nullopt);
    } else {
        auto config = NDUtils::getConfigInfo();
        auto rows = deleteLocalWithAndConfigInfo(batch, config);
        auto output = std::make_shared<DeleteOutput>();
        auto input = session->record(ndkey::deleteInput);
        output->totalCount = input ? static_cast<std::int64_t>(input->path.size()) : 0;
        output->processedCount = output->totalCount -
                                 static_cast<std::int64_t>(B::idsOf(batch, "catalogInfoList").size() +
                                                           B::idsOf(batch, "contentInfoList").size());
        auto parents = deleteWithArrayAndConfigInfoAndSessionAndDictionary(output, rows, session, batch);
        if (B::refreshMode() == 2) {
            deleteRepeatAndDeleteOutputAndSessionAndDictionary(parents, output, session, batch);
        } else {
            report(session, output);
            nextOrSuccess(session, batch);
        }
    }
    manager->endUsingOperationSession(session);
}

std::shared_ptr<FXDictionary> DeleteAction::deleteLocalWithAndConfigInfo(const std::shared_ptr<FXDictionary>& batch,
                                                                         const std::shared_ptr<NDConfigInfo>& config) {
    auto db = NDDatabaseManager::shareInstance();
    auto rows = FXDictionary::dictionary();
    auto catalogs = B::idsOf(batch, "RequestCatalogInfoList");
    auto contents = B::idsOf(batch, "RequestContentInfoList");
    for (const auto& id : catalogs)
        if (auto row = db->queryFolderViewFolderCacheByCatalogID(id)) rows->setObjectForKey(FXWrap(row), id);
    for (const auto& id : contents)
        if (auto row = db->queryFolderViewFileCacheByContentID(id)) rows->setObjectForKey(FXWrap(row), id);
    auto mode = config ? config->orlenta_SyncCacheOperation : 1;
    if (mode != 2) {
        if (!catalogs.empty()) db->deleteFolderViewFolderCacheByCatalogIDs(catalogs);
        if (!contents.empty()) {
            db->deleteFolderViewFileCacheByFileNodeIDs(contents);
            db->deleteFileTypeViewCacheByContentIDArray(contents);
        }
    }
    return rows;
}

std::vector<std::string> DeleteAction::deleteWithArrayAndConfigInfoAndSessionAndDictionary(
    const std::shared_ptr<DeleteOutput>& output, const std::shared_ptr<FXDictionary>& rows,
    const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch) {
    auto catalogs = B::idsOf(batch, "RequestCatalogInfoList");
    IDs parents;
    for (const auto& id : B::idsOf(batch, "CurrentRequest")) {
        auto remote = session->remotepathDic ? session->remotepathDic->objectForKeyAs<FileNode>(id) : nullptr;
        auto row = rows->objectForKeyAs<FileNode>(id);
        std::shared_ptr<FileNode> node = remote ? remote : row;
        if (remote) {
            if (remote->remotePath && !remote->remotePath->empty())
                parents.push_back(B::parentFolderOf(*remote->remotePath));
            else if (remote->parentID)
                parents.push_back(*remote->parentID + "/");
        } else if (row) {
            if (row->parentID) parents.push_back(*row->parentID + "/");
        } else {
            node = std::make_shared<FileNode>();
            node->fileNodeID = id;
            node->isFile = std::find(catalogs.begin(), catalogs.end(), id) == catalogs.end();
        }
        output->fileNodeArray.push_back(node);
    }
    return parents;
}

bool DeleteAction::listParent(const std::string& path, const std::shared_ptr<FXDictionary>& context) {
    return B::listFolderAgain(path, shared_from_this(), fxSelector<&DeleteAction::listDirCallback>(), context);
}

void DeleteAction::deleteRepeatAndDeleteOutputAndSessionAndDictionary(
    const std::vector<std::string>& parents, const std::shared_ptr<DeleteOutput>& output,
    const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch) {
    auto paths = NDUtils::removeMultiIDs(parents);
    if (paths.empty()) {
        nextOrSuccess(session, batch);
        return;
    }
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(output), "DeleteOutput");
    context->setObjectForKey(FXId(session->mainOpSequence()), "Session");
    context->setObjectForKey(IDs(paths.begin() + 1, paths.end()), "syncPathArray");
    context->setObjectForKey(FXWrap(batch), "paramDic");
    if (!listParent(paths.front(), context)) hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void DeleteAction::listDirCallback(const FXId& callbackObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = B::usingSessionOfRefresh<ListDirInput>(manager, callbackObject, &context);
    if (!session) return;
    auto callback = FXDictionaryOf(callbackObject);
    auto listed = callback->objectForKeyAs<ListDirOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    if (B::isFinalListing(listed)) {
        auto remaining = B::idsOf(context, "syncPathArray");
        auto batch = context->objectForKeyAs<FXDictionary>("paramDic");
        if (!remaining.empty()) {
            auto next = remaining.front();
            context->setObjectForKey(IDs(remaining.begin() + 1, remaining.end()), "syncPathArray");
            if (!listParent(next, context)) manager->actionExecuteFailWithError(session, std::nullopt);
        } else {
            if (auto operation = batch ? batch->objectForKeyAs<NDManagerOperation>("NDManagerOperation") : nullptr)
                session->currentOperation = operation;
            report(session, context->objectForKeyAs<DeleteOutput>("DeleteOutput"));
            nextOrSuccess(session, batch);
        }
    }
    manager->endUsingOperationSession(session);
}

/*
 * Moves items in rounds, where the reply to one request starts the next. startActionWithSession
 * puts the catalog and content IDs into a batch dictionary, moveContentCatalogWithDic cuts the
 * next IDs out of it and sends them, and handleMoveContentCatalog gets the dictionary back with
 * the reply. A batch answered "0" updates the cache and is reported with its nodes; the IDs still
 * in the dictionary then decide between another round and the end of the session. The sequence in
 * the operation record leads a reply back to its session, so the record travels in the dictionary
 * too.
 */
#include "DUZeruvuvoz/Action/Catalog/MoveAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MoveParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
// Limit for catalogs and contents together in one request, not for each list.
constexpr std::size_t kMoveBatch = 200;
using B = NDPathBatch;

// May return null, so callers check it before reading the destination or the ID lists.
std::shared_ptr<MoveContentCatalogInput> moveRequestOf(const std::shared_ptr<NDOperationSession>& session) {
    return session->record(ndkey::moveContentCatalogInput);
}

// Reports one batch to the caller. A null output marks a batch without a result: the response key
// is then left out, while the operation and the original move input are still passed.
void moveCallBack(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<MoveOutput>& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::moveInput), ND_COMPONET_KEY_REQUEST_INFO);
    if (output) callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}


// A known moved item under its new parent; where it was is now stale.
void moveNode(const std::shared_ptr<FileNode>& node, const std::optional<std::string>& destination, std::int64_t etag,
              bool file) {
    // The old parent has to be marked before parentID is overwritten in the next step; afterwards
    // the node no longer knows where it came from.
    auto db = NDDatabaseManager::shareInstance();
    db->updateFolderViewFolderCacheLocalUpdateTime(node->parentID);
    node->parentID = destination;
    node->updateTime = NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss");
    node->eTag = etag;
    // These values described the item at its old place, so they are emptied rather than carried
    // along to the new parent.
    node->remotePath = std::string();
    node->syncToken = std::string();
    node->localUpdateTime = std::string();
    node->dirEtagOld = std::string();
    // Folders keep their digest field untouched; the caller says which kind the node is.
    if (file) node->digest = std::string();
}

// Stands in for a moved item that neither the session nor the cache knows. It holds just the ID,
// the new parent, the etag and the kind, so it is reported but not written to the cache.
std::shared_ptr<FileNode> bareNode(const std::optional<std::string>& id, const std::optional<std::string>& destination,
                                   std::int64_t etag, bool file) {
    auto node = std::make_shared<FileNode>();
    node->isFile = file;
    node->parentID = destination;
    node->fileNodeID = id;
    node->eTag = etag;
    return node;
}
}  // namespace

// The method exposed here is the one that each batch names as its reply selector.
MoveAction::MoveAction() { expose<&MoveAction::handleMoveContentCatalog>(); }

void MoveAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    // The operation takes the session's main sequence, which the reply handler later uses to look
    // the session up.
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(41, session->mainOpSequence());
    auto request = moveRequestOf(session);
    auto batch = request ? B::startBatch(request->catalogInfoList, request->contentInfoList) : B::startBatch({}, {});
    moveContentCatalogWithDic(session, batch);
}

// Sends the next batch and leaves the rest in the dictionary. It runs for the first round and
// again from both the success and the refusal path, so it must not assume a fresh dictionary.
void MoveAction::moveContentCatalogWithDic(const std::shared_ptr<NDOperationSession>& session,
                                           const std::shared_ptr<FXDictionary>& batch) {
    auto request = moveRequestOf(session);
    // A new input is built for each round because the session's request holds the full lists; just
    // the account and the destination are copied from it.
    auto input = std::make_shared<MoveContentCatalogInput>();
    if (request) {
        input->msisdn = request->msisdn;
        input->newcatalogID = request->newcatalogID;
    }
    auto catalogs = B::idsOf(batch, "catalogInfoList");
    auto contents = B::idsOf(batch, "contentInfoList");
    input->catalogInfoList = B::take(catalogs, kMoveBatch);
    // Contents fill the room that the catalogs leave. With 150 catalogs and 300 contents, the
    // first request takes 150 and 50, and the next takes 0 and 200.
    input->contentInfoList = B::take(contents, kMoveBatch - input->catalogInfoList.size());
    B::IDs current = input->catalogInfoList;
    current.insert(current.end(), input->contentInfoList.begin(), input->contentInfoList.end());
    // The shortened lists must be stored before sending: the reply handler reads them to see what
    // remains, and the full lists would send the same IDs again.
    batch->setObjectForKey(catalogs, "catalogInfoList");
    batch->setObjectForKey(contents, "contentInfoList");
    batch->setObjectForKey(input->catalogInfoList, "RequestCatalogInfoList");
    batch->setObjectForKey(input->contentInfoList, "RequestContentInfoList");
    batch->setObjectForKey(current, "CurrentRequest");
    // Needed for the reply: without this record under this key, usingSessionOfBatchReply finds no
    // session and the reply is dropped.
    batch->setObjectForKey(FXWrap(session->currentOperation), "NDManagerOperation");
    batch->setObjectForKey(FXWrap(input), "moveContentCatalogInput");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->moveContentCatalogWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&MoveAction::handleMoveContentCatalog>(), FXWrap(batch));
    session->currentAccessorSequence = sequence;
    // A sequence of 0 means that no request went out, so no reply will come to finish the session.
    // The failure is therefore recorded, reported and ended here.
    if (sequence != 0) return;
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    moveCallBack(session, nullptr);
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

bool MoveAction::handleMoveContentCatalogFailisAccessorSuccessNdManagerOperationSessionParamDic(
    bool isAccessorSuccess, const std::shared_ptr<NDManagerOperation>& operation,
    const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& batch) {
    // Both parts are needed: the exchange itself must have worked and the service must have
    // answered "0". A missing result code counts as a failure.
    if (isAccessorSuccess && operation->resultCode == "0") return true;
    // Every failed batch is reported; a refusal with IDs left goes on with the next batch.
    moveCallBack(session, nullptr);
    // A failed exchange ends the session even with IDs left, unlike a refusal. Of 450 IDs, a
    // refused first batch is followed by the next 200, while a broken exchange leaves the other
    // 250 unsent. A refusal of the last batch also ends the session as failed.
    if (isAccessorSuccess && B::remains(batch)) {
        // The reported record stays the refusal; the next batch has a record of its own.
        session->currentOperation = operation->copy();
        moveContentCatalogWithDic(session, batch);
    } else
        hostManager()->actionExecuteFailWithError(session, std::nullopt);
    return false;
}

// Handles the folders of a reply. Node data comes first from the session's own dictionary, then
// from the folder cache; an ID found in neither gives a bare node. A reply without a folder list
// changes nothing.
void MoveAction::makeNewDatamoveContentCatalogOutputSessionConfigInfo(
    const std::shared_ptr<MoveContentCatalogOutput>& output, const std::shared_ptr<NDOperationSession>& session,
    const std::shared_ptr<NDConfigInfo>&, FileNodes& updated, FileNodes& unknown) {
    auto res = output ? output->moveContentCatalogRes : nullptr;
    if (!res || !res->liteCatalogInfoList) return;
    auto destination = moveRequestOf(session) ? moveRequestOf(session)->newcatalogID : std::nullopt;
    auto db = NDDatabaseManager::shareInstance();
    for (const auto& lite : *res->liteCatalogInfoList) {
        auto id = lite->catalogID.value_or("");
        auto node = session->remotepathDic ? session->remotepathDic->objectForKeyAs<FileNode>(id) : nullptr;
        if (!node) node = db->queryFolderViewFolderCacheByCatalogID(lite->catalogID);
        if (!node) {
            unknown.push_back(bareNode(lite->catalogID, destination, lite->dirEtag, false));
            continue;
        }
        moveNode(node, destination, lite->dirEtag, false);
        updated.push_back(node);
    }
    // Known folders are written together after the loop; the bare ones stay out of the cache
    // because most of their fields are unset.
    if (!updated.empty()) db->updateFolderViewFolderCacheWithFullFileNodeArray(updated);
}

// The same steps for files: the lookup goes to the file cache by content ID, the etag is the
// file's, and moveNode also clears the digest.
void MoveAction::updatemoveContentCatalogOutputSessionConfigInfo(
    const std::shared_ptr<MoveContentCatalogOutput>& output, const std::shared_ptr<NDOperationSession>& session,
    const std::shared_ptr<NDConfigInfo>&, FileNodes& updated, FileNodes& unknown) {
    auto res = output ? output->moveContentCatalogRes : nullptr;
    if (!res || !res->liteContentInfoList) return;
    auto destination = moveRequestOf(session) ? moveRequestOf(session)->newcatalogID : std::nullopt;
    auto db = NDDatabaseManager::shareInstance();
    for (const auto& lite : *res->liteContentInfoList) {
        auto id = lite->contentID.value_or("");
        auto node = session->remotepathDic ? session->remotepathDic->objectForKeyAs<FileNode>(id) : nullptr;
        if (!node) node = db->queryFolderViewFileCacheByContentID(lite->contentID);
        if (!node) {
            unknown.push_back(bareNode(lite->contentID, destination, lite->fileEtag, true));
            continue;
        }
        moveNode(node, destination, lite->fileEtag, true);
        updated.push_back(node);
    }
    if (!updated.empty()) db->updateFolderViewFileCacheWithContentArray(updated);
}

// Takes the reply of one batch. The session is held in use from the lookup until the last line,
// and both outcomes reach that line.
void MoveAction::handleMoveContentCatalog(const FXId& replyObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> batch;
    auto session = B::usingSessionOfBatchReply(manager, replyObject, true, &batch);
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    // Cannot be null here, since the session was found through this same record.
    auto operation = batch->objectForKeyAs<NDManagerOperation>("NDManagerOperation");
    if (handleMoveContentCatalogFailisAccessorSuccessNdManagerOperationSessionParamDic(operation->isSuccess, operation,
                                                                                         session, batch)) {
        auto moved = reply->objectForKeyAs<MoveContentCatalogOutput>("MoveContentCatalogOutput");
        auto config = NDUtils::getConfigInfo();
        FileNodes folders, bareFolders, files, bareFiles;
        makeNewDatamoveContentCatalogOutputSessionConfigInfo(moved, session, config, folders, bareFolders);
        updatemoveContentCatalogOutputSessionConfigInfo(moved, session, config, files, bareFiles);
        // The destination is marked as well, because its contents changed just as those of the old
        // parents did.
        if (auto request = moveRequestOf(session))
            NDDatabaseManager::shareInstance()->updateFolderViewFolderCacheLocalUpdateTime(request->newcatalogID);
        auto output = std::make_shared<MoveOutput>();
        auto input = session->record(ndkey::moveInput);
        output->totalCount = input ? static_cast<std::int64_t>(input->sourcePath.size()) : 0;
        // Progress is the total less what is still unsent. For 450 source paths with as many
        // distinct IDs, the reports say 200, 400 and 450.
        output->processedCount = output->totalCount - static_cast<std::int64_t>(B::idsOf(batch, "catalogInfoList").size() +
                                                                               B::idsOf(batch, "contentInfoList").size());
        // Fixed order in the report: known folders, bare folders, known files, bare files.
        for (auto* list : {&folders, &bareFolders, &files, &bareFiles})
            output->fileNodeArray.insert(output->fileNodeArray.end(), list->begin(), list->end());
        moveCallBack(session, output);
        // The report goes out before the next request, so the caller hears of the batches in the
        // order they were sent.
        if (B::remains(batch))
            moveContentCatalogWithDic(session, batch);
        else
            manager->actionExecuteSuccess(session);
    }
    // Pairs with the lookup at the top; the early return there needs no such call because no
    // session was obtained.
    manager->endUsingOperationSession(session);
}

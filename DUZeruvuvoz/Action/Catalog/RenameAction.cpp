#include "DUZeruvuvoz/Action/Catalog/RenameAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetFileInfoParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/RenameParam.h"
#include "DUZeruvuvoz/Model/UpdateCatalogInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/foundation/Text.h"

namespace {
using B = NDPathBatch;
constexpr auto kFolders = ndkey::updateCatalogInfoArray;
constexpr auto kFiles = ndkey::updateContentInfoArray;

FXArray listOf(const std::shared_ptr<NDOperationSession>& session, NDSessionValueKey<FXArray> key) {
    return session->value(key).value_or(FXArray{});
}

// The first waiting record of a list, taken out of the session's list.
FXId takeFirst(const std::shared_ptr<NDOperationSession>& session, NDSessionValueKey<FXArray> key) {
    auto list = listOf(session, key);
    if (list.empty()) return {};
    auto first = list.front();
    list.erase(list.begin());
    session->setValue(key, std::move(list));
    return first;
}

std::shared_ptr<RenameOutput> outputFor(const std::shared_ptr<NDOperationSession>& session,
                                        const std::shared_ptr<FileNode>& node) {
    auto output = std::make_shared<RenameOutput>();
    if (node) output->fileNodeArray.push_back(node);
    auto input = session->record(ndkey::renameInput);
    output->totalCount = input ? static_cast<std::int64_t>(input->originalPath.size()) : 0;
    output->processedCount =
        output->totalCount - static_cast<std::int64_t>(listOf(session, kFolders).size() + listOf(session, kFiles).size());
    return output;
}
}  // namespace

RenameAction::RenameAction() {
    expose<&RenameAction::handleUpdateCatalogInfo>();
    expose<&RenameAction::handleUpdateContentInfo>();
    expose<&RenameAction::getFileInfoCallback>();
    expose<&RenameAction::listDirCallback>();
}

void RenameAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(44, session->mainOpSequence());
    sendNext(session, FXDictionary::dictionary());
}

bool RenameAction::waiting(const std::shared_ptr<NDOperationSession>& session) const {
    return !listOf(session, kFolders).empty() || !listOf(session, kFiles).empty();
}

void RenameAction::sendNext(const std::shared_ptr<NDOperationSession>& session,
                            const std::shared_ptr<FXDictionary>& parameters) {
    if (!listOf(session, kFolders).empty())
        updateCatalogInfoWithDic(session, parameters);
    else if (!listOf(session, kFiles).empty())
        updateContentInfoWithDic(session, parameters);
    else
        hostManager()->actionExecuteSuccess(session);
}

void RenameAction::report(const std::shared_ptr<NDOperationSession>& session,
                          const std::shared_ptr<RenameOutput>& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(session->currentOperation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::renameInput), ND_COMPONET_KEY_REQUEST_INFO);
    if (output) callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}

void RenameAction::fail(const std::shared_ptr<NDOperationSession>& session) {
    report(session, nullptr);
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void RenameAction::updateCatalogInfoWithDic(const std::shared_ptr<NDOperationSession>& session,
                                            const std::shared_ptr<FXDictionary>& parameters) {
    auto record = takeFirst(session, kFolders);
    parameters->setObjectForKey(FXWrap(session->currentOperation), "NDManagerOperation");
    parameters->setObjectForKey(record, "UpdateCatalogInfoInput");
    parameters->removeObjectForKey("UpdateContentInfoInput");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->updateCatalogInfoWithTargetWithActionWithObject(
        record, shared_from_this(), fxSelector<&RenameAction::handleUpdateCatalogInfo>(), FXWrap(parameters));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    fail(session);
}

void RenameAction::updateContentInfoWithDic(const std::shared_ptr<NDOperationSession>& session,
                                            const std::shared_ptr<FXDictionary>& parameters) {
    auto record = takeFirst(session, kFiles);
    parameters->setObjectForKey(FXWrap(session->currentOperation), "NDManagerOperation");
    parameters->setObjectForKey(record, "UpdateContentInfoInput");
    parameters->removeObjectForKey("UpdateCatalogInfoInput");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->updateContentInfoWithTargetWithActionWithObject(
        record, shared_from_this(), fxSelector<&RenameAction::handleUpdateContentInfo>(), FXWrap(parameters));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    fail(session);
}

void RenameAction::handleUpdateCatalogInfo(const FXId& replyObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> parameters;
    auto session = B::usingSessionOfBatchReply(manager, replyObject, true, &parameters);
    if (!session) return;
    auto operation = session->currentOperation;
    if (!operation->isSuccess) {
        fail(session);
    } else if (operation->resultCode != "0") {
        // A refused folder keeps its name; the caller hears of it before the next item goes.
        if (waiting(session)) {
            report(session, nullptr);
            // The reported record stays the refusal; the next batch has a record of its own.
            session->currentOperation = session->currentOperation->copy();
            sendNext(session, parameters);
        } else {
            fail(session);
        }
    } else {
        renamed(session, parameters, FXDictionaryOf(replyObject), true);
    }
    manager->endUsingOperationSession(session);
}

void RenameAction::handleUpdateContentInfo(const FXId& replyObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> parameters;
    auto session = B::usingSessionOfBatchReply(manager, replyObject, true, &parameters);
    if (!session) return;
    auto operation = session->currentOperation;
    if (!operation->isSuccess || operation->resultCode != "0")
        fail(session);
    else
        renamed(session, parameters, FXDictionaryOf(replyObject), false);
    manager->endUsingOperationSession(session);
}

void RenameAction::renamed(const std::shared_ptr<NDOperationSession>& session,
                           const std::shared_ptr<FXDictionary>& parameters, const std::shared_ptr<FXDictionary>& reply,
                           bool folder) {
    auto db = NDDatabaseManager::shareInstance();
    std::optional<std::string> id, name;
    std::int64_t etag = 0;
    if (folder) {
        auto record = parameters->objectForKeyAs<UpdateCatalogInfoInput>("UpdateCatalogInfoInput");
        id = record ? record->catalogID : std::nullopt;
        name = record ? record->catalogName : std::nullopt;
        auto out = reply->objectForKeyAs<UpdateCatalogInfoOutput>("UpdateCatalogInfoOutput");
        etag = out && out->updateCatalogRes ? out->updateCatalogRes->dirEtag : 0;
    } else {
        auto record = parameters->objectForKeyAs<UpdateContentInfoInput>("UpdateContentInfoInput");
        id = record ? record->contentID : std::nullopt;
        name = record ? record->contentName : std::nullopt;
        auto out = reply->objectForKeyAs<UpdateContentInfoOutput>("UpdateContentInfoOutput");
        etag = out && out->updateContentInfoRes ? out->updateContentInfoRes->fileEtag : 0;
    }
    auto node = session->remotepathDic ? session->remotepathDic->objectForKeyAs<FileNode>(id.value_or("")) : nullptr;
    if (!node) node = folder ? db->queryFolderViewFolderCacheByCatalogID(id) : db->queryFolderViewFileCacheByContentID(id);
    bool known = node != nullptr;
    if (known) {
        node->name = name;
        node->eTag = etag;
        node->updateTime = NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss");
        node->localUpdateTime = std::string();
        if (!folder) node->isFile = true;
    } else {
        node = std::make_shared<FileNode>();
        node->fileNodeID = id;
        node->name = name;
        node->eTag = etag;
        node->isFile = !folder;
    }
    node->nameSort = name ? std::optional<std::string>(platform::Text::lowercase(*name)) : std::nullopt;
    auto output = outputFor(session, node);
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(output), "RenameOutput");
    context->setObjectForKey(FXId(session->mainOpSequence()), "Session");
    context->setObjectForKey(FXWrap(parameters), "paramDic");
    auto mode = B::refreshMode();
    if (known && mode != 2) {
        if (folder)
            db->updateFolderViewFolderCacheWithFileNode(node);
        else
            db->updateFolderViewFileCacheWithContentModel(node);
        if (mode == 0) db->updateFolderViewFolderCacheLocalUpdateTime(node->parentID);
    }
    if (mode == 0 || (mode == 2 && !known)) {
        report(session, output);
        sendNext(session, parameters);
        return;
    }
    if (mode == 1) {
        auto input = std::make_shared<GetFileInfoInput>();
        std::string path;
        if (folder) {
            path = id.value_or("") + "/";
        } else if (node->remotePath && !node->remotePath->empty()) {
            path = B::parentFolderOf(*node->remotePath) + name.value_or("");
        } else {
            path = id.value_or("");
        }
        input->path = {path};
        input->isFromCache = false;
        input->callbackTarget = shared_from_this();
        input->callbackSelector = fxSelector<&RenameAction::getFileInfoCallback>();
        input->callbackContext = FXWrap(context);
        if (NDManager::shareInstance()->getFileInfoError(input, nullptr) == 0)
            hostManager()->actionExecuteFailWithError(session, std::nullopt);
        return;
    }
    auto parent = node->remotePath && !node->remotePath->empty() ? B::parentFolderOf(*node->remotePath)
                                                                 : node->parentID.value_or("") + "/";
    if (!B::listFolderAgain(parent, shared_from_this(), fxSelector<&RenameAction::listDirCallback>(), context))
        hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void RenameAction::getFileInfoCallback(const FXId& callbackObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = B::usingSessionOfRefresh<GetFileInfoInput>(manager, callbackObject, &context);
    if (!session) return;
    auto callback = FXDictionaryOf(callbackObject);
    auto info = callback->objectForKeyAs<GetFileInfoOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    auto output = context->objectForKeyAs<RenameOutput>("RenameOutput");
    auto parameters = context->objectForKeyAs<FXDictionary>("paramDic");
    if (!output) output = outputFor(session, nullptr);
    auto counts = outputFor(session, nullptr);
    output->fileNodeArray = info ? info->fileNodesArray : std::vector<std::shared_ptr<FileNode>>{};
    output->totalCount = counts->totalCount;
    output->processedCount = counts->processedCount;
    for (const auto& node : output->fileNodeArray)
        if (node->isFile) NDDatabaseManager::shareInstance()->updateFolderViewFileCacheForRenamefile(node);
    if (auto operation = parameters ? parameters->objectForKeyAs<NDManagerOperation>("NDManagerOperation") : nullptr)
        session->currentOperation = operation;
    report(session, output);
    sendNext(session, parameters ? parameters : FXDictionary::dictionary());
    manager->endUsingOperationSession(session);
}

void RenameAction::listDirCallback(const FXId& callbackObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = B::usingSessionOfRefresh<ListDirInput>(manager, callbackObject, &context);
    if (!session) return;
    auto callback = FXDictionaryOf(callbackObject);
    if (B::isFinalListing(callback->objectForKeyAs<ListDirOutput>(ND_COMPONET_KEY_RESPONSE_INFO))) {
        auto parameters = context->objectForKeyAs<FXDictionary>("paramDic");
        if (auto operation = parameters ? parameters->objectForKeyAs<NDManagerOperation>("NDManagerOperation") : nullptr)
            session->currentOperation = operation;
        report(session, context->objectForKeyAs<RenameOutput>("RenameOutput"));
        sendNext(session, parameters ? parameters : FXDictionary::dictionary());
    }
    manager->endUsingOperationSession(session);
}

#include "DUZeruvuvoz/Action/Catalog/CopyAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CopyParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr std::size_t kCopyBatch = 50;
using B = NDPathBatch;

std::shared_ptr<CopyContentCatalogInput> copyRequestOf(const std::shared_ptr<NDOperationSession>& session) {
    return session->record(ndkey::cpyContentCatalogInput);
}

void copyCallBack(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation,
              const std::shared_ptr<CopyOutput>& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::cpyInput), ND_COMPONET_KEY_REQUEST_INFO);
    if (output) callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}

}  // namespace

CopyAction::CopyAction() {
    expose<&CopyAction::handleCopyContentCatalog>();
    expose<&CopyAction::listDirCallback>();
}

void CopyAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(40, session->mainOpSequence());
    auto request = copyRequestOf(session);
    auto batch = request ? B::startBatch(request->catalogInfoList, request->contentInfoList) : B::startBatch({}, {});
    copyContentCatalogWithDic(session, batch);
}

void CopyAction::copyContentCatalogWithDic(const std::shared_ptr<NDOperationSession>& session,
                                           const std::shared_ptr<FXDictionary>& batch) {
    auto request = copyRequestOf(session);
    auto input = std::make_shared<CopyContentCatalogInput>();
    if (request) {
        input->msisdn = request->msisdn;
        input->newcatalogID = request->newcatalogID;
    }
    auto catalogs = B::idsOf(batch, "catalogInfoList");
    auto contents = B::idsOf(batch, "contentInfoList");
    // One kind per request: catalogs first.
    if (!catalogs.empty()) {
        input->catalogInfoList = B::take(catalogs, kCopyBatch);
        batch->setObjectForKey(input->catalogInfoList, "RequestCatalogInfoList");
        batch->setObjectForKey(input->catalogInfoList, "CurrentRequest");
    } else {
        input->contentInfoList = B::take(contents, kCopyBatch);
        batch->setObjectForKey(input->contentInfoList, "RequestContentInfoList");
        batch->setObjectForKey(input->contentInfoList, "CurrentRequest");
    }
    batch->setObjectForKey(catalogs, "catalogInfoList");
    batch->setObjectForKey(contents, "contentInfoList");
    batch->setObjectForKey(FXWrap(session->currentOperation), "NDManagerOperation");
    batch->setObjectForKey(FXWrap(input), "copyContentCatalogInput");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->copyContentCatalogWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&CopyAction::handleCopyContentCatalog>(), FXWrap(batch));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    session->currentOperation->isSuccess = false;
    session->currentOperation->resultCode = "-1";
    copyCallBack(session, session->currentOperation, nullptr);
    hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

void CopyAction::nextOrSuccess(const std::shared_ptr<NDOperationSession>& session,
                               const std::shared_ptr<FXDictionary>& batch) {
    if (B::remains(batch))
        copyContentCatalogWithDic(session, batch);
    else
        hostManager()->actionExecuteSuccess(session);
}

void CopyAction::handleCopyContentCatalog(const FXId& replyObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> batch;
    auto session = B::usingSessionOfBatchReply(manager, replyObject, true, &batch);
    if (!session) return;
    auto reply = FXDictionaryOf(replyObject);
    auto operation = batch->objectForKeyAs<NDManagerOperation>("NDManagerOperation");
    if (!operation->isSuccess || operation->resultCode != "0") {
        // Every failed batch is reported; a refusal with IDs left goes on with the next batch.
        copyCallBack(session, operation, nullptr);
        if (operation->isSuccess && B::remains(batch)) {
            // The reported record stays the refusal; the next batch has a record of its own.
            session->currentOperation = operation->copy();
            copyContentCatalogWithDic(session, batch);
        } else
            manager->actionExecuteFailWithError(session, std::nullopt);
    } else {
        auto output = std::make_shared<CopyOutput>();
        auto input = session->record(ndkey::cpyInput);
        output->totalCount = input ? static_cast<std::int64_t>(input->sourcePath.size()) : 0;
        output->processedCount = output->totalCount - static_cast<std::int64_t>(B::idsOf(batch, "catalogInfoList").size() +
                                                                               B::idsOf(batch, "contentInfoList").size());
        if (B::refreshMode() != 2) {
            if (auto request = copyRequestOf(session))
                NDDatabaseManager::shareInstance()->updateFolderViewFolderCacheLocalUpdateTime(request->newcatalogID);
            copyCallBack(session, operation, output);
            nextOrSuccess(session, batch);
        } else {
            auto context = FXDictionary::dictionary();
            context->setObjectForKey(FXWrap(output), "CopyOutput");
            context->setObjectForKey(FXId(session->mainOpSequence()), "Session");
            context->setObjectForKey(FXWrap(batch), "paramDic");
            auto destination = input ? input->destPath.value_or("") : std::string();
            if (!B::listFolderAgain(destination, shared_from_this(), fxSelector<&CopyAction::listDirCallback>(), context))
                manager->actionExecuteFailWithError(session, std::nullopt);
        }
    }
    manager->endUsingOperationSession(session);
}

void CopyAction::listDirCallback(const FXId& callbackObject) {
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = B::usingSessionOfRefresh<ListDirInput>(manager, callbackObject, &context);
    if (!session) return;
    auto callback = FXDictionaryOf(callbackObject);
    if (B::isFinalListing(callback->objectForKeyAs<ListDirOutput>(ND_COMPONET_KEY_RESPONSE_INFO))) {
        auto batch = context->objectForKeyAs<FXDictionary>("paramDic");
        auto operation = batch ? batch->objectForKeyAs<NDManagerOperation>("NDManagerOperation") : nullptr;
        copyCallBack(session, operation ? operation : session->currentOperation,
                 context->objectForKeyAs<CopyOutput>("CopyOutput"));
        nextOrSuccess(session, batch);
    }
    manager->endUsingOperationSession(session);
}

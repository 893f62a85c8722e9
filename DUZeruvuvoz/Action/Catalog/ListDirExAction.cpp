#include "DUZeruvuvoz/Action/Catalog/ListDirExAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
constexpr std::int32_t kMonth = 2592000;

bool listDirExSyncsWholeTree() { return NDUtils::getConfigInfo()->orlenta_FileOprListDirSyncType == 1; }

// Never refreshed, or not for 30 days; an unreadable or future time counts as recent.
bool isOld(const std::optional<std::string>& stamp) {
    if (!stamp || stamp->empty()) return true;
    auto age = NDUtils::getLocalUpdateTimeToCurrentTime(stamp);
    return age >= kMonth;
}
}  // namespace

ListDirExAction::ListDirExAction() { expose<&ListDirExAction::handleListDirByGetDisk>(); }

std::optional<std::string> ListDirExAction::getCurrentCatalogID(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::getDiskInput);
    return NDUtils::queryCloudCatalogID(input ? input->catalogID : std::nullopt);
}

bool ListDirExAction::shouldlistDirByGetDisk(const std::shared_ptr<NDOperationSession>& session) {
    if (!listDirExSyncsWholeTree() || !session->isForceSync) return false;
    if (!isOld(NDDatabaseManager::shareInstance()->querySdkConfigValueForKey("listDirSyncUpdateTime"))) return false;
    auto row = NDDatabaseManager::shareInstance()->queryFolderViewFolderCacheByCatalogID(getCurrentCatalogID(session));
    return !row || isOld(row->localUpdateTime);
}

void ListDirExAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    if (shouldlistDirByGetDisk(session)) {
        session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(47, session->mainOpSequence());
        // A fill that cannot start goes on with the synchronisation.
        if (!listDirByGetDiskInputWithStartNumber(session, -1)) startToListDirBySyncDirFileInfo(session);
        return;
    }
    if (listDirExSyncsWholeTree() && session->isForceSync && isSyncing()) {
        session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(47, session->mainOpSequence());
        listDirCacheForUI(session);
        return;
    }
    ListDirAction::startActionWithSession(session);
}

bool ListDirExAction::listDirByGetDiskInputWithStartNumber(const std::shared_ptr<NDOperationSession>& session,
                                                           std::int64_t startNumber) {
    auto sessionInput = session->record(ndkey::getDiskInput);
    auto input = std::make_shared<GetDiskInput>();
    input->msisdn = sessionInput ? sessionInput->msisdn : std::nullopt;
    input->catalogID = sessionInput ? sessionInput->catalogID : std::nullopt;
    input->startNumber = startNumber;
    input->endNumber = startNumber == -1 ? 199 : startNumber + 199;
    input->catalogType = 0;
    if (sessionInput) {
        sessionInput->startNumber = input->startNumber;
        sessionInput->endNumber = input->endNumber;
    }
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXWrap(session), "ndOperationSession");
    auto sequence = NDServiceIFAccessor::defaultAccessor()->getDiskWithTargetWithActionWithObject(
        FXWrap(input), shared_from_this(), fxSelector<&ListDirExAction::handleListDirByGetDisk>(), FXWrap(context));
    session->currentAccessorSequence = sequence;
    return sequence != 0;
}

void ListDirExAction::handleListDirByGetDisk(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto manager = hostManager();
    std::shared_ptr<FXDictionary> context;
    auto session = NDPathBatch::usingSessionCarriedByReply(manager, replyObject, "ndOperationSession", &context);
    if (!session) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the operation is canceled");
        return;
    }
    if (droppedAfterASignOut(session, nullptr)) {
        manager->endUsingOperationSession(session);
        return;
    }
    NDPathBatch::readOutcome(session->currentOperation, reply, false);
    if (!session->currentOperation->isSuccess || session->currentOperation->resultCode != "0") {
        startToListDirBySyncDirFileInfo(session);
        manager->endUsingOperationSession(session);
        return;
    }
    auto page = reply->objectForKeyAs<GetDiskOutput>("GetDiskOutput");
    saveDataToDBCache(FXWrap(page));
    auto db = NDDatabaseManager::shareInstance();
    auto current = getCurrentCatalogID(session);
    if (auto row = db->queryFolderViewFolderCacheByCatalogID(current)) {
        row->localUpdateTime = NDUtils::getcurrentDateStr();
        db->updateFolderViewFolderCacheWithFullFileNode(row);
    }
    auto output = std::make_shared<ListDirOutput>();
    output->processedCount = 1;
    auto result = page ? page->getDiskResult : nullptr;
    bool items = result && ((result->catalogList && !result->catalogList->empty()) ||
                            (result->contentList && !result->contentList->empty()));
    auto root = NDUtils::queryCloudCatalogID(std::string(kNDPresetRootID));
    if (current && current == root && items) {
        uncompletedProgressWithOutput(session, output);
        auto input = session->record(ndkey::getDiskInput);
        if (!listDirByGetDiskInputWithStartNumber(session, (input ? input->endNumber : 0) + 1))
            startToListDirBySyncDirFileInfo(session);
    } else {
        afterFill(session, output);
    }
    manager->endUsingOperationSession(session);
}

void ListDirExAction::afterFill(const std::shared_ptr<NDOperationSession>& session,
                                const std::shared_ptr<ListDirOutput>& output) {
    if (listDirExSyncsWholeTree() && isSyncing()) {
        listDirCacheForUI(session);
        return;
    }
    uncompletedProgressWithOutput(session, output);
    startToListDirBySyncDirFileInfo(session);
}

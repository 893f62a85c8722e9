#include "DUZeruvuvoz/Action/Catalog/ListSubDirAction.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Model/ListSubDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {
void listSubDirCallBack(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation) {
    auto input = session->record(ndkey::listSubDirInput);
    std::shared_ptr<ListSubDirOutput> output;
    {
        // The asker's cache only: after their sign-out it reads as empty.
        NDDatabaseManager::TenureHold held(session->databaseMark);
        output = ListSubDirAction::querySubDirWithCatalogIDRecursiveOrderType(
            input ? input->catalogID : std::nullopt, input && input->recursive, input ? input->orderType : 0);
    }
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    session->performCallback(FXWrap(callback));
}
}  // namespace

ListSubDirAction::ListSubDirAction() { expose<&ListSubDirAction::handleGetWholeCatalog>(); }

void ListSubDirAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "ListSubDirAction start, session.mainOpSequnce=%d", session->mainOpSequence());
    auto operation = NDManagerOperation::operationWithTypeAndSequence(52, session->mainOpSequence());
    session->currentOperation = operation;
    auto input = session->record(ndkey::listSubDirInput);
    if (!input || !input->sync) {
        operation->isSuccess = true;
        operation->resultCode = "0";
        listSubDirCallBack(session, operation);
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    auto request = std::make_shared<GetWholeCatalogInput>();
    request->ownerMSISDN = NDUtils::getConfigInfo()->strUserID;
    auto sequence = NDServiceIFAccessor::defaultAccessor()->getWholeCatalogWithTargetWithActionWithObject(
        FXWrap(request), shared_from_this(), fxSelector<&ListSubDirAction::handleGetWholeCatalog>(), FXWrap(operation));
    session->currentAccessorSequence = sequence;
    if (sequence != 0) return;
    // Nothing went out: the cached sub-folders, and a failure.
    operation->isSuccess = false;
    operation->resultCode = "-1";
    listSubDirCallBack(session, operation);
    hostManager()->actionExecuteFailWithError(session, platform::Error{fxActionName<ListSubDirAction>(), -1, ""});
}

void ListSubDirAction::handleGetWholeCatalog(const FXId& replyObject) {
    auto reply = FXDictionaryOf(replyObject);
    auto operation = reply ? reply->objectForKeyAs<NDManagerOperation>(kFXHttpRespCbkObj) : nullptr;
    auto manager = hostManager();
    auto session = operation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(operation->sequence))
                       : nullptr;
    if (!session) return;
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = flag && *flag;
    operation->resultCode = operation->isSuccess ? (code ? std::optional<std::string>(*code) : std::nullopt)
                                                 : std::optional<std::string>("-1");
    // The tree of a user who has signed out since is not the next user's to
    // keep: the answer counts as a failed exchange.
    if (session->beganUnderAnotherDatabase()) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the folder tree was asked for, not kept");
        operation->isSuccess = false;
        operation->resultCode = "-1";
    }
    if (operation->isSuccess) {
        NDDatabaseManager::TenureHold held(session->databaseMark);
        saveCatalogNode(NDUtils::parseSContentsAndCatalogsWithDictionary(reply));
    }
    listSubDirCallBack(session, operation);
    if (operation->resultCode == "0")
        manager->actionExecuteSuccess(session);
    else
        manager->actionExecuteFailWithError(
            session, platform::Error{fxActionName<ListSubDirAction>(), static_cast<long>(NDUtils::resultCodeValue(operation->resultCode.value_or(""))), ""});
    manager->endUsingOperationSession(session);
}

std::shared_ptr<ListSubDirOutput> ListSubDirAction::querySubDirWithCatalogIDRecursiveOrderType(
    const std::optional<std::string>& catalogID, bool, std::int32_t orderType) {
    auto output = std::make_shared<ListSubDirOutput>();
    output->subFolders =
        NDDatabaseManager::shareInstance()->queryFolderViewFolderCacheByParentCatalogIDOrderbyWithLimitWithOffset(
            catalogID, orderType, -1, 0);
    return output;
}

void ListSubDirAction::saveCatalogNode(const std::shared_ptr<CatalogNode>& root) {
    if (root) NDDatabaseManager::shareInstance()->updateFolderViewFolderCacheWithCatalogNode(root);
}

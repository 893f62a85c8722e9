#include "DUZeruvuvoz/Action/Catalog/ClearCacheAction.h"

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

void ClearCacheAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    auto db = NDDatabaseManager::shareInstance();
    db->deleteAllFolderViewFileCache();
    db->deleteAllFolderViewFolderCache();
    db->deleteAllFileTypeViewCache();
    db->deleteAllFileTypeRequestCache();
    auto operation = NDManagerOperation::operationWithTypeAndSequence(45, base->mainOpSequence());
    operation->isSuccess = true;
    operation->resultCode.emplace(1, '0');
    if (session) session->currentOperation = operation;
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    base->performCallback(FXWrap(callback));
    hostManager()->actionExecuteSuccess(base);
}

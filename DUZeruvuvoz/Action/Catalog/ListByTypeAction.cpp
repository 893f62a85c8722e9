#include "DUZeruvuvoz/Action/Catalog/ListByTypeAction.h"

#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileTypeOperationRecord.h"
#include "DUZeruvuvoz/Model/ListByTypeParam.h"
#include "DUZeruvuvoz/Model/SearchParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

namespace {

bool isListType(std::int32_t type) { return (type >= 1 && type <= 5) || type == 99; }

std::shared_ptr<FXDictionary> listByTypeCallbackWith(const std::shared_ptr<NDManagerOperation>& operation,
                                           const std::shared_ptr<NDOperationSession>& session,
                                           const std::shared_ptr<ListByTypeOutput>& output) {
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(session->recordObject(ndkey::listByTypeInput), ND_COMPONET_KEY_REQUEST_INFO);
    if (output) callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    return callback;
}
}  // namespace

ListByTypeAction::ListByTypeAction() { expose<&ListByTypeAction::searchCallbackSelector>(); }

// A search it started holds it only weakly: once it is gone nothing would take
// that search's answer, so the search is cancelled rather than left to run.
ListByTypeAction::~ListByTypeAction() {
    if (auto manager = NDManager::shareInstance()) manager->cancelOperationWithCallbackTargetWithContext(this, FXId{});
}

void ListByTypeAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto input = session->record(ndkey::listByTypeInput);
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(51, session->mainOpSequence());
    switch (input ? input->syncType : 0) {
        case 1:
            if (!fetch(session, static_cast<std::int32_t>(input->startIndex), static_cast<std::int32_t>(input->endIndex)))
                fail(session);
            break;
        case 2: listByTypeFromCache(session); break;
        default: listByTypeWithAutoSync(session); break;  // other values as 0
    }
}

void ListByTypeAction::listByTypeFromCache(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::listByTypeInput);
    auto operation = NDManagerOperation::operationWithTypeAndSequence(51, session->mainOpSequence());
    operation->resultCode = "0";
    operation->isSuccess = true;
    auto db = NDDatabaseManager::shareInstance();
    auto output = std::make_shared<ListByTypeOutput>();
    output->fileNodes = db->queryFileTypeViewCacheByType(input ? input->listType : 0);
    auto record = db->queryFileTypeRequestCacheByContentType(input ? input->listType : 0);
    output->isFirstLoad = !record || !record->localUpdateTime || record->localUpdateTime->empty();
    session->performCallback(FXWrap(listByTypeCallbackWith(operation, session, output)));
    listByTypeWithAutoSync(session);
}

void ListByTypeAction::listByTypeWithAutoSync(const std::shared_ptr<NDOperationSession>& session) {
    auto input = session->record(ndkey::listByTypeInput);
    auto type = input ? input->listType : 0;
    auto db = NDDatabaseManager::shareInstance();
    auto record = db->queryFileTypeRequestCacheByContentType(type);
    bool due = false;
    if (!input || input->startIndex <= 0) {
        auto age = record ? NDUtils::getLocalUpdateTimeToCurrentTime(record->localUpdateTime) : -1;
        due = !record || record->lastRequest != 0 || age <= 0 || age >= NDUtils::getConfigInfo()->orlenta_SyncCacheTimeout;
    }
    if (!due) {
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    if (record) {
        record->lastRequest = -1;
        record->localUpdateTime = NDUtils::getcurrentDateStr();
        db->updateFileTypeRequestCache(record);
    } else {
        auto fresh = std::make_shared<FileTypeOperationRecord>();
        fresh->lastRequest = -1;
        fresh->contentType = type;
        db->insertFileTypeRequestCache(fresh);
    }
    if (!fetch(session, 0, type == 1 ? 79 : 19)) fail(session);
}

bool ListByTypeAction::fetch(const std::shared_ptr<NDOperationSession>& session, std::int32_t start, std::int32_t end) {
    auto input = session->record(ndkey::listByTypeInput);
    // A type the server cannot list, or a search the manager refuses, ends with one failure callback.
    if (!input || !isListType(input->listType)) return false;
    auto search = std::make_shared<SearchInput>();
    search->searchType = input->listType;
    search->startIndex = start;
    search->endIndex = end;
    search->orderType = input->orderType;
    search->callbackTarget = shared_from_this();
    search->callbackSelector = fxSelector<&ListByTypeAction::searchCallbackSelector>();
    search->callbackContext = FXWrap(NDManagerOperation::operationWithTypeAndSequence(51, session->mainOpSequence()));
    return NDManager::shareInstance()->searchError(search, nullptr) != 0;
}

void ListByTypeAction::fail(const std::shared_ptr<NDOperationSession>& session) {
    auto operation = session->currentOperation;
    operation->isSuccess = false;
    operation->resultCode = "-1";
    session->performCallback(FXWrap(listByTypeCallbackWith(operation, session, nullptr)));
    hostManager()->actionExecuteFailWithError(session, platform::Error{fxActionName<ListByTypeAction>(), -1, ""});
}

void ListByTypeAction::searchCallbackSelector(const FXId& callbackObject) {
    auto callback = FXDictionaryOf(callbackObject);
    auto searched = callback ? callback->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    if (!searched || searched->type != 43) return;
    auto search = callback->objectForKeyAs<SearchInput>(ND_COMPONET_KEY_REQUEST_INFO);
    auto operation = search ? FXCast<NDManagerOperation>(search->callbackContext) : nullptr;
    if (!operation) return;
    operation->resultCode = searched->resultCode;
    operation->resultDesc = searched->resultDesc;
    operation->isSuccess = searched->isSuccess;
    auto manager = hostManager();
    auto session = manager ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(operation->sequence))
                           : nullptr;
    if (!session) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "ListByTypeAction session is canceled.");
        return;
    }
    auto input = session->record(ndkey::listByTypeInput);
    auto type = input ? input->listType : 0;
    auto db = NDDatabaseManager::shareInstance();
    // Asked for by a user who has signed out since: the page is not theirs to
    // write into the cache open now, nor is that cache theirs to be shown.
    // The hold keeps every statement below to the asker's database, should
    // the sign-out fall while they run.
    auto dropped = [&] {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the listing by type began, its page is dropped");
        operation->isSuccess = false;
        operation->resultCode = "-1";
    };
    std::optional<NDDatabaseManager::TenureHold> held(std::in_place, session->databaseMark);
    if (!db->isCurrentMark(session->databaseMark)) dropped();
    std::shared_ptr<ListByTypeOutput> output;
    if (operation->resultCode == "0") {
        if (search->startIndex <= 0) {
            db->deleteFileTypeViewCacheByType(type);
            auto record = db->queryFileTypeRequestCacheByContentType(type);
            bool known = record != nullptr;
            if (!known) {
                record = std::make_shared<FileTypeOperationRecord>();
                record->contentType = type;
            }
            record->lastRequest = 0;
            record->localUpdateTime = NDUtils::getcurrentDateStr();
            if (known)
                db->updateFileTypeRequestCache(record);
            else
                db->insertFileTypeRequestCache(record);
        }
        if (auto page = callback->objectForKeyAs<SearchOutput>(ND_COMPONET_KEY_RESPONSE_INFO); page && !page->fileNodeArray.empty())
            db->insertFileTypeViewCacheList(page->fileNodeArray);
        output = std::make_shared<ListByTypeOutput>();
        output->fileNodes = db->queryFileTypeViewCacheByType(type);
        output->isFirstLoad = false;
        if (held->refused()) {
            dropped();
            output.reset();
        }
    }
    held.reset();
    session->performCallback(FXWrap(listByTypeCallbackWith(operation, session, output)));
    if (operation->resultCode == "0") {
        manager->actionExecuteSuccess(session);
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ request failed! resultCode:%@", fxActionName<ListByTypeAction>(),
                operation->resultCode);
        manager->actionExecuteFailWithError(
            session, platform::Error{fxActionName<ListByTypeAction>(), static_cast<long>(NDUtils::resultCodeValue(operation->resultCode.value_or(""))), ""});
    }
    manager->endUsingOperationSession(session);
}

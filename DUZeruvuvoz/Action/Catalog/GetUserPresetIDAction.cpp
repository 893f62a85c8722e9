#include "DUZeruvuvoz/Action/Catalog/GetUserPresetIDAction.h"


#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetUserPresetIDInput.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include <algorithm>

namespace {
constexpr const char* kSequenceKey = "getUserPresetIDSeq";
constexpr const char* kPresetIDsKey = "presetIDs";
}  // namespace

GetUserPresetIDAction::GetUserPresetIDAction() {
    expose<&GetUserPresetIDAction::handleGetUserPresetIDByMultiGetCatalogFileInfos>();
}

void GetUserPresetIDAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    session->currentOperation = NDManagerOperation::operationWithTypeAndSequence(54, session->mainOpSequence());
    auto presets = NDUtils::queryPresetCatalogIDs();
    auto missing = std::make_shared<std::vector<std::string>>();
    if (auto input = session->getUserPresetIDInput())
        for (const auto& id : input->ctlgIDList)
            if (std::find(presets.begin(), presets.end(), id) != presets.end() &&
                !NDUtils::queryFolderPresetCatalogID(id))
                missing->push_back(id);
    if (missing->empty()) {
        notifyResultWithSessionIsSuccessResultCode(session, true, "0");
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    getUserPresetIDByMultiGetCatalogFileInfosWithPresetIDs(session, missing);
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "GetUserPresetIDAction start, session.mainOpSequnce=%d",
            session->mainOpSequence());
}

void GetUserPresetIDAction::getUserPresetIDByMultiGetCatalogFileInfosWithPresetIDs(
    const std::shared_ptr<NDOperationSession>& session, const MissingList& presetIDs) {
    auto input = std::make_shared<MultiGetCatalogInfosInput>();
    input->multiGetCatalogInfosReq = std::make_shared<MultiGetCatalogInfosReq>();
    input->multiGetCatalogInfosReq->account = NDUtils::getConfigInfo()->strUserID;
    input->multiGetCatalogInfosReq->ctlgIDList = {presetIDs->front()};
    input->callbackTarget = shared_from_this();
    input->callbackSelector = fxSelector<&GetUserPresetIDAction::handleGetUserPresetIDByMultiGetCatalogFileInfos>();
    auto context = FXDictionary::dictionary();
    context->setObjectForKey(FXId(session->currentOperation->sequence), kSequenceKey);
    context->setObjectForKey(FXId(presetIDs), kPresetIDsKey);
    input->callbackContext = FXWrap(context);
    platform::Error error;
    if (NDManager::shareInstance()->multiGetCatalogFileInfosError(input, &error) != 0) return;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ call interface multiGetCatalogFileInfos failed, code:%@", fxActionName<GetUserPresetIDAction>(),
            std::to_string(error.code));
    fail(session, std::to_string(error.code), error.code);
}

void GetUserPresetIDAction::handleGetUserPresetIDByMultiGetCatalogFileInfos(const FXId& callbackObject) {
    auto callback = FXDictionaryOf(callbackObject);
    if (!callback) return;
    auto operation = callback->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    auto input = callback->objectForKeyAs<MultiGetCatalogInfosInput>(ND_COMPONET_KEY_REQUEST_INFO);
    auto output = callback->objectForKeyAs<MultiGetCatalogInfosOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    auto context = input ? FXDictionaryOf(input->callbackContext) : nullptr;
    auto sequence = context ? context->objectForKeyAs<std::uint32_t>(kSequenceKey) : nullptr;
    auto presetIDs = context ? context->objectForKeyAs<MissingList>(kPresetIDsKey) : nullptr;
    auto manager = hostManager();
    auto session = sequence && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(*sequence))
                       : nullptr;
    if (!session) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "Session is canceled!");
        return;
    }
    // The preset folders of a user who has signed out since are not the next
    // user's: nothing is kept, and the operation ends as failed.
    if (session->beganUnderAnotherDatabase()) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "the database was closed since the preset folders were asked for");
        fail(session, "-1", -1);
        manager->endUsingOperationSession(session);
        return;
    }
    auto current = session->currentOperation;
    if (operation && current) {
        current->isSuccess = operation->isSuccess;
        current->resultCode = operation->resultCode;
        current->resultDesc = operation->resultDesc;
    }
    auto code = operation ? operation->resultCode : std::nullopt;
    if (code == "0" && presetIDs && *presetIDs && !(*presetIDs)->empty()) {
        const auto& asked = input->multiGetCatalogInfosReq->ctlgIDList;
        auto id = asked.empty() ? std::string() : asked.back();
        auto res = output ? output->multiGetCatalogInfosRes : nullptr;
        if (res && res->catalogInfoList && !res->catalogInfoList->empty()) {
            auto catalog = res->catalogInfoList->front();
            // The settings are taken before the held statements: admitted, they
            // show the asker still signed on then, so the settings were theirs.
            auto config = NDUtils::getConfigInfo();
            bool refused = false;
            {
                NDDatabaseManager::TenureHold held(session->databaseMark);
                if (!NDUtils::queryFolderPresetCatalogID(id))
                    NDDatabaseManager::shareInstance()->insertFolderPresetCatalogInfo(id, catalog);
                // Checked once more after them: the lookup may have needed no statement.
                refused = !held.admits();
            }
            if (refused) {
                fail(session, "-1", -1);
                manager->endUsingOperationSession(session);
                return;
            }
            auto root = config->getStrNdUserRootid();
            if ((!root || root->empty()) && id == kNDPresetRootID) config->setStrNdUserRootid(catalog->catalogID);
        }
        (*presetIDs)->erase((*presetIDs)->begin());
        if (!(*presetIDs)->empty()) {
            getUserPresetIDByMultiGetCatalogFileInfosWithPresetIDs(session, *presetIDs);
        } else {
            notifyResultWithSessionIsSuccessResultCode(session, true, "0");
            manager->actionExecuteSuccess(session);
        }
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ request failed! resultCode:%@", fxActionName<GetUserPresetIDAction>(), code);
        fail(session, code.value_or(""), static_cast<long>(NDUtils::resultCodeValue(code.value_or(""))));
    }
    manager->endUsingOperationSession(session);
}

void GetUserPresetIDAction::notifyResultWithSessionIsSuccessResultCode(const std::shared_ptr<NDOperationSession>& session,
                                                                       bool isSuccess, const std::string& resultCode) {
    auto operation = session->currentOperation;
    operation->isSuccess = isSuccess;
    operation->resultCode = resultCode;
    auto callback = FXDictionary::dictionary();
    callback->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    callback->setObjectForKey(FXWrap(session->getUserPresetIDInput()), ND_COMPONET_KEY_REQUEST_INFO);
    session->performCallback(FXWrap(callback));
}

void GetUserPresetIDAction::fail(const std::shared_ptr<NDOperationSession>& session, const std::string& resultCode,
                                 long errorCode) {
    notifyResultWithSessionIsSuccessResultCode(session, false, resultCode);
    hostManager()->actionExecuteFailWithError(session, platform::Error{fxActionName<GetUserPresetIDAction>(), errorCode, ""});
}

// The manager's contacts-backup operations: building, restoring and
// validating the local files, listing the backup folder, and the two-step
// upload, download and delete, with their done logic and the final logic
// that cleans up after a cancelled upload or download.
#include <filesystem>

#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

namespace {
namespace fs = std::filesystem;

using ndtransfer::pathExists;

// The folder and the index file inside it; an empty name names the folder.
bool indexExists(const std::optional<std::string>& folder, const std::optional<std::string>& name) {
    return folder && name && pathExists(*folder + "/" + *name);
}

}  // namespace

std::uint32_t NDManager::startContactOperationWithInput(const std::vector<ContactStep>& steps, NDAnySessionKey key,
                                                        const std::shared_ptr<NDRequestBase>& input, std::int64_t kind,
                                                        const std::string& source) {
    FXSessionBase::ActionList items;
    std::vector<std::shared_ptr<FXGeneralActionBase>> actions;
    for (const auto& step : steps) {
        actions.push_back(actionOfClass(step.actionClass)->setNameAndReturn(step.actionClass));
        items.push_back(FXActionExecutingItem::itemWithAction(actions.back()));
    }
    auto session = std::dynamic_pointer_cast<NDOperationSession>(requestOperationSessionWithActions(items, source));
    if (!session) return 0;
    session->setProperty(key.name(), FXWrap(input));
    session->setCallbackTarget(input->callbackTarget.lock());
    session->setCallbackSelector(input->callbackSelector);
    session->upDownloadType = kind;
    session->addFinalLogicWithTarget(fxSelector<&NDManager::contactFinalLogic>(), shared_from_this());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto step = steps[i];
        if (!step.failureTrace && !step.more) continue;
        session->addDoneLogicForAction(
            [step](const std::shared_ptr<FXSessionBase>& base, const FXOptionalError& error) {
                auto s = std::dynamic_pointer_cast<NDOperationSession>(base);
                if (!s) return;
                if (error) {
                    if (!step.failureTrace || (step.domain && error->domain != step.domain)) return;
                    if (step.namesDomain)
                        FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@ %@:%ld", step.failureTrace, error->domain,
                                error->code);
                    else
                        FXTRACE(FXTraceLevelError, kNDTraceCategory, step.failureTrace);
                    return;
                }
                // Back by one, so that the framework runs this step again.
                if (step.more && step.more(*s)) s->backToPreviousAction();
            },
            actions[i]);
    }
    return runActionsWithSession(session);
}

std::uint32_t NDManager::pbToFilesAndError(const std::shared_ptr<PBToFilesInput>& input, platform::Error* error) {
    if (!input || !pathExists(input->localPath)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "To Files: the local folder %@ does not exist",
                input ? input->localPath : std::nullopt);
        return refuse(error, "", 8);
    }
    return startContactOperation({{fxActionName<PBToFilesAction>(), "To Files fail****"}}, ndkey::pbToFilesInput, input, 0,
                                 fxSelector<&NDManager::pbToFilesAndError>());
}

std::uint32_t NDManager::pbFileRestoreAndError(const std::shared_ptr<PBFileRestoreInput>& input,
                                               platform::Error* error) {
    if (!input || !indexExists(input->localPath, input->indexFileName)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "File Restore: the index file %@ is not in %@",
                input ? input->indexFileName : std::nullopt, input ? input->localPath : std::nullopt);
        return refuse(error, "", 8);
    }
    return startContactOperation({{fxActionName<PBFileRestoreAction>(), "File Restore fail****"}}, ndkey::pbFileRestoreInput, input, 0,
                                 fxSelector<&NDManager::pbFileRestoreAndError>());
}

std::uint32_t NDManager::PBFileValidateAndError(const std::shared_ptr<PBFileValidateInput>& input,
                                                platform::Error* error) {
    if (!input || !indexExists(input->localPath, input->indexFileName)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "File Validate: the index file %@ is not in %@",
                input ? input->indexFileName : std::nullopt, input ? input->localPath : std::nullopt);
        return refuse(error, "", 8);
    }
    ContactStep step{fxActionName<PBFileValidateAction>(), "File Validate fail****", fxActionName<PBFileValidateAction>()};
    return startContactOperation({step}, ndkey::pbFileValidateInput, input, 0, fxSelector<&NDManager::PBFileValidateAndError>());
}

bool NDManager::checkFilesListInput(const std::shared_ptr<PBFilesListInput>& input, platform::Error* error,
                                    const char* purpose) {
    if (!input || input->startIndex >= input->endIndex) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@: the range %lld to %lld is not valid", purpose,
                input ? input->startIndex : 0, input ? input->endIndex : 0);
        refuse(error, "", 6);
        return false;
    }
    if (!pathExists(input->localPath)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "%@: the local folder %@ does not exist", purpose,
                input->localPath);
        refuse(error, "", 8);
        return false;
    }
    return true;
}

std::uint32_t NDManager::pbPreFilesListAndError(const std::shared_ptr<PBFilesListInput>& input,
                                                platform::Error* error) {
    if (!checkFilesListInput(input, error, "Backup folder listing")) return 0;
    ContactStep step{fxActionName<PBFilesListAction>(), "Backup files list fail****", "PBList"};
    return startContactOperation({step}, ndkey::pbFilesListInput, input, 0, fxSelector<&NDManager::pbPreFilesListAndError>());
}

std::uint32_t NDManager::pbFilesListAndError(const std::shared_ptr<PBFilesListInput>& input, platform::Error* error) {
    if (!checkFilesListInput(input, error, "Backup list query")) return 0;
    ContactStep list{fxActionName<PBPreFilesListAction>(), "Backup list query fail****", nullptr, {}, true};
    ContactStep download{fxActionName<PBFileDownloadAction>(), nullptr, nullptr,
                         [](const NDOperationSession& s) { return !s.downloadFilesArr.empty(); }};
    return startContactOperation({list, download}, ndkey::pbFilesListInput, input, 5, fxSelector<&NDManager::pbFilesListAndError>());
}

std::uint32_t NDManager::pbFileDeleteActionAndError(const std::shared_ptr<PBFileDeleteInput>& input,
                                                    platform::Error* error) {
    if (!input || !pathExists(input->localPath)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "Delete backUp files: the local folder %@ does not exist",
                input ? input->localPath : std::nullopt);
        return refuse(error, "", 8);
    }
    if (input->indexFileNameArr.empty())
        return refuse(error, "Delete backUp files: no index file is named", 6);
    ContactStep remove{fxActionName<PBFileDeleteAction>(), "Delete backUp files fail****", "PBDelete",
                       [](const NDOperationSession& s) { return !s.deleteFilesArr.empty(); }};
    return startContactOperation({{fxActionName<PBPreFilesListAction>()}, remove}, ndkey::pbFileDeleteInput, input, 4,
                                 fxSelector<&NDManager::pbFileDeleteActionAndError>());
}

std::uint32_t NDManager::uploadAddressBackupFilesToServerWithReqAndError(const std::shared_ptr<PBFileUploadInput>& input,
                                                                          platform::Error* error) {
    if (!input || static_cast<std::uint32_t>(input->oper) >= 4) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "Upload backUp files: the transfer type %d is not valid",
                input ? input->oper : 0);
        return refuse(error, "", 6);
    }
    if (!indexExists(input->localPath, input->indexFileName)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "Upload backUp files: the index file %@ is not in %@",
                input->indexFileName, input->localPath);
        return refuse(error, "", 8);
    }
    ContactStep upload{fxActionName<PBFileUploadAction>(), "Upload backUp files fail****", "PBUpload",
                       [](const NDOperationSession& s) { return !s.uploadFilesArr.empty(); }};
    return startContactOperation({{fxActionName<PBPreFilesListAction>()}, upload}, ndkey::pbFileUploadInput, input, 1,
                                 fxSelector<&NDManager::uploadAddressBackupFilesToServerWithReqAndError>());
}

std::uint32_t NDManager::downloadAddressBackupFilesFromServerWithReqAndError(
    const std::shared_ptr<PBFileDownloadInput>& input, platform::Error* error) {
    if (!input || static_cast<std::uint32_t>(input->oper) >= 4) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "Download backUp files: the transfer type %d is not valid",
                input ? input->oper : 0);
        return refuse(error, "", 6);
    }
    if (!pathExists(input->localPath)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "Download backUp files: the local folder %@ does not exist",
                input->localPath);
        return refuse(error, "", 8);
    }
    ContactStep download{fxActionName<PBFileDownloadAction>(), "Download backUp files fail****", "PBDownload",
                         [](const NDOperationSession& s) { return !s.downloadFilesArr.empty(); }};
    return startContactOperation({{fxActionName<PBPreFilesListAction>()}, download}, ndkey::pbFileDownloadInput, input, 2,
                                 fxSelector<&NDManager::downloadAddressBackupFilesFromServerWithReqAndError>());
}

void NDManager::contactFinalLogic(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    const FXId cancelContext = session->cancelContext();
    auto context = FXCast<std::string>(cancelContext);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "final logic executing, canceled:[%d], context:[%@]",
            session->isCanceled() ? 1 : 0, context ? *context : std::string("(null)"));
    if (!session->isCanceled() || !context) return;
    if (*context == "cancelBackUp") {
        auto output = session->record(ndkey::pbFileUploadOutput);
        auto upload = session->record(ndkey::pbFileUploadInput);
        // Some file reached the server: the partial backup goes again.
        if (!output || !upload ||
            static_cast<std::int64_t>(session->uploadFilesArr.size()) >= output->totalFilesCount)
            return;
        auto remove = std::make_shared<PBFileDeleteInput>();
        remove->localPath = upload->localPath;
        if (upload->indexFileName) remove->indexFileNameArr.push_back(*upload->indexFileName);
        remove->isDelBroken = false;
        platform::Error refusal;
        if (pbFileDeleteActionAndError(remove, &refusal) == 0)
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "delete of the cancelled backup refused, code:%ld",
                    refusal.code);
    } else if (*context == "cancelRestore") {
        auto output = session->record(ndkey::pbFileDownloadOutput);
        auto download = session->record(ndkey::pbFileDownloadInput);
        if (!output || !download || !download->localPath ||
            static_cast<std::int64_t>(session->downloadFilesArr.size()) >= output->totalFilesCount)
            return;
        std::error_code ec;
        fs::remove_all(*download->localPath, ec);
        if (ec)
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "removing the download folder failed, code:%d", ec.value());
    }
}

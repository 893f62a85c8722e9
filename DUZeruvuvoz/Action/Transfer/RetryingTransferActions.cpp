#include "DUZeruvuvoz/Action/Transfer/RetryingTransferActions.h"

#include "DUZeruvuvoz/Action/Transfer/TransferSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcDownloadFile.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {

// The caller's input copied for one attempt: every attempt after the first resumes.
template <class Input>
std::shared_ptr<Input> attemptInput(const std::shared_ptr<Input>& caller, NDRetryingTransferAction& action,
                                    std::uint32_t outerSequence, bool willRetry) {
    auto input = std::make_shared<Input>();
    if (caller) {
        input->localPath = caller->localPath;
        input->operType = willRetry ? 2 : caller->operType;
        input->requestHeader = caller->requestHeader;
        input->option = caller->option;
    }
    input->callbackTarget = action.shared_from_this();
    input->callbackSelector = action.innerSelector();
    input->callbackContext = FXId(outerSequence);
    return input;
}

// A size of 1 or more is kept in the session; a lower one is taken from it.
void merge(std::int64_t& reported, std::int64_t& kept) {
    if (reported < 1)
        reported = kept;
    else
        kept = reported;
}

}  // namespace

// ============================================================ upload

PutFileAction::PutFileAction()
    : NDRetryingTransferAction(answers<&PutFileAction::handleInnerPutFile, &PutFileAction::retryPutFile>,
                               {118, "%@ call interface innerPutFile failed, code:%@",
                                "%@ putFile netWork/http/service error:%@, will start retry %d after %d ms",
                                "%@ putFile netWork/http/service error:%@, will start net detect %d after %d ms",
                                "%@ putFile will start net detect %d after %d ms", true}) {}

std::uint32_t PutFileAction::startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                                        platform::Error* error) {
    auto caller = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData);
    auto input = attemptInput(caller, *this, session->mainOpSequence(), willRetry);
    if (caller) {
        input->remotePathOrID = caller->remotePathOrID;
        input->sharePath = caller->sharePath;
    }
    return NDManager::shareInstance()->innerPutFileError(input, error);
}

FXId PutFileAction::refusedOutput(const std::shared_ptr<NDOperationSession>& session) {
    auto caller = std::dynamic_pointer_cast<PutFileInput>(session->requestBaseData);
    auto output = std::make_shared<PutFileOutput>();
    output->transNode = std::make_shared<TransNode>();
    // The record of this operation's user, none after their sign-out.
    NDDatabaseManager::TenureHold ownDatabase(session->databaseMark);
    if (!caller || !NDDatabaseManager::shareInstance()->getTransNodeInfoWithLocalPathToTransNode(
                       caller->remotePathOrID, caller->localPath, output->transNode))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "getTransNodeInfo by remotePath:%@ and localPath:%@ failed!",
                caller ? caller->remotePathOrID : std::nullopt, caller ? caller->localPath : std::nullopt);
    output->transNode->isSuccess = false;
    if (output->transNode->file) output->transNode->file->isSecondUpload = false;
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    output->llDigestCurrentSize = session->llCurrntSize > 0 ? session->llTotalSize : 0;
    return FXWrap(output);
}

bool PutFileAction::mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& object) {
    auto output = FXCast<PutFileOutput>(object);
    if (!output) return false;
    if (output->llCurrentSize < 1) {
        output->llCurrentSize = session->llCurrntSize;
        output->llDigestCurrentSize = session->llCurrntSize > 0 ? session->llTotalSize : 0;
    } else {
        session->llCurrntSize = output->llCurrentSize;
    }
    merge(output->llTotalSize, session->llTotalSize);
    return output->transNode && output->transNode->isSuccess;
}

// ============================================================ file download

GetFileAction::GetFileAction()
    : NDRetryingTransferAction(answers<&GetFileAction::handleInnerGetFile, &GetFileAction::retryGetFile>,
                               {116, "%@ call interface innerGetFile failed, code:%@",
                                "%@ getFile netWork/http/service error:%@, will start retry %d after %d ms",
                                "%@ getFile netWork/http/service error:%@, will start net detect %d after %d ms",
                                "%@ getFile will start net detect %d after %d ms", true}) {}

std::uint32_t GetFileAction::startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                                        platform::Error* error) {
    auto caller = std::dynamic_pointer_cast<GetFileInput>(session->requestBaseData);
    auto input = attemptInput(caller, *this, session->mainOpSequence(), willRetry);
    if (caller) {
        input->remotePathOrID = caller->remotePathOrID;
        input->sharePath = caller->sharePath;
    }
    return NDManager::shareInstance()->innerGetFileError(input, error);
}

FXId GetFileAction::refusedOutput(const std::shared_ptr<NDOperationSession>& session) {
    auto caller = std::dynamic_pointer_cast<GetFileInput>(session->requestBaseData);
    auto latest = session->record(ndkey::pcDownloadFileInput);
    auto output = std::make_shared<GetFileOutput>();
    output->transNode = std::make_shared<TransNode>();
    output->transNode->type = 1;
    if (latest) {
        output->transNode->url = latest->url;
        output->transNode->localPath = latest->localFilePath;
    }
    auto file = caller ? NDUtils::convertPathToID(caller->remotePathOrID) : nullptr;
    if (!file) {
        file = std::make_shared<FileNode>();
        std::string content;
        if (caller) NDManager::shareInstance()->ConvertDownLoadInfoToContentID(caller, &content);
        file->fileNodeID = content;
        file->isFile = true;
    }
    output->transNode->file = file;
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    return FXWrap(output);
}

bool GetFileAction::mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& object) {
    auto output = FXCast<GetFileOutput>(object);
    if (!output) return false;
    auto latest = session->record(ndkey::pcDownloadFileInput);
    if (!latest) {
        latest = std::make_shared<PcDownloadFileInput>();
        session->setRecord(ndkey::pcDownloadFileInput, latest);
    }
    if (output->transNode) {
        latest->url = output->transNode->url;
        latest->localFilePath = output->transNode->localPath;
    }
    merge(output->llCurrentSize, session->llCurrntSize);
    merge(output->llTotalSize, session->llTotalSize);
    return output->transNode && output->transNode->isSuccess;
}

// ============================================================ URL download

GetFileFromURLAction::GetFileFromURLAction()
    : NDRetryingTransferAction(answers<&GetFileFromURLAction::handleInnerGetFileFromURL, &GetFileFromURLAction::retryGetFileFromURL>,
                               {119, "%@ call interface innerGetFileFromURL failed, code:%@",
                                "%@ getFileFromURL netWork/http/service error:%@, will start retry %d after %d ms",
                                "%@ getFileFromURL netWork/http/service error:%@, will start net detect %d after %d ms",
                                "%@ getFileFromURL will start net detect %d after %d ms", false}) {}

std::uint32_t GetFileFromURLAction::startInner(const std::shared_ptr<NDOperationSession>& session, bool willRetry,
                                               platform::Error* error) {
    auto caller = std::dynamic_pointer_cast<GetFileFromURLInput>(session->requestBaseData);
    auto input = attemptInput(caller, *this, session->mainOpSequence(), willRetry);
    if (caller) input->url = caller->url;
    return NDManager::shareInstance()->innerGetFileFromURLError(input, error);
}

FXId GetFileFromURLAction::refusedOutput(const std::shared_ptr<NDOperationSession>& session) {
    auto caller = std::dynamic_pointer_cast<GetFileFromURLInput>(session->requestBaseData);
    auto output = std::make_shared<GetFileFromURLOutput>();
    output->transNode = std::make_shared<TransNode>();
    output->transNode->type = 3;
    if (caller) {
        output->transNode->url = caller->url;
        output->transNode->localPath = caller->localPath;
    }
    output->llCurrentSize = session->llCurrntSize;
    output->llTotalSize = session->llTotalSize;
    return FXWrap(output);
}

bool GetFileFromURLAction::mergeReport(const std::shared_ptr<NDOperationSession>& session, const FXId& object) {
    auto output = FXCast<GetFileFromURLOutput>(object);
    if (!output) return false;
    merge(output->llCurrentSize, session->llCurrntSize);
    merge(output->llTotalSize, session->llTotalSize);
    return output->transNode && output->transNode->isSuccess;
}

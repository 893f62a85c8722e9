/*
 * Sends the first path of the session's uploadFilesArr and leaves the rest to the transfer's
 * callback. startActionWithSession hands the file to NDManager and returns; uploadFilesCallBack
 * then takes progress, completion or failure and moves the counters. The session carries the state
 * between runs: the paths left, the finished files and bytes, and isUploadFilesFail, which tells
 * the next run how to send the file. A path leaves the list only once its transfer is complete.
 */
#include "DUZeruvuvoz/Action/Contact/PBFileUploadAction.h"


#include "DUZeruvuvoz/Action/Contact/ContactSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include <filesystem>

namespace {
}

// The callback is exposed here because startActionWithSession passes it to the transfer as a
// selector.
PBFileUploadAction::PBFileUploadAction() { expose<&PBFileUploadAction::uploadFilesCallBack>(); }

void PBFileUploadAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = ndcontact::record(69, session);
    bool canceled = session->isCanceled();
    // Cancel is tested first and wins over pause: a session with both flags ends instead of
    // waiting for a resume.
    if (canceled || session->isPaused()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "上传备份文件被终止");
        if (canceled) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "上传备份文件被取消,请求未发出");
            ndcontact::failQuietly(*this, session);
        } else {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "上传备份文件被暂停,请求未发出");
            hostManager()->actionExecutePause(session);
        }
        return;
    }
    auto input = session->record(ndkey::pbFileUploadInput);
    auto output = session->record(ndkey::pbFileUploadOutput);
    // Nothing left to send counts as success, as do missing input or output records.
    if (!input || !output || session->uploadFilesArr.empty()) {
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    auto path = session->uploadFilesArr.front();
    output->curUploadFileName = std::filesystem::path(path).filename().string();
    auto put = std::make_shared<PutFileInput>();
    put->remotePathOrID = std::string(ndcontact::kBackupCatalogID) + "/";
    put->localPath = path;
    // A file whose last transfer failed or was paused goes out with type 2, any other with the
    // type from the input. The flag is cleared at once because it holds for this one transfer; the
    // callback sets it again if needed.
    put->operType = session->isUploadFilesFail ? 2 : input->oper;
    session->isUploadFilesFail = false;
    put->callbackTarget = shared_from_this();
    put->callbackSelector = fxSelector<&PBFileUploadAction::uploadFilesCallBack>();
    put->callbackContext = FXCancellationProcessor::numberFromSequence(session->mainOpSequence());
    platform::Error error;
    auto sequence = NDManager::shareInstance()->putFileError(put, &error);
    // A cancel of the operation cancels its transfer too.
    session->innerOperationSequence = sequence;
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "*******上传任务:%@开始", path);
    // A sequence other than 0 means the transfer was accepted, and the rest happens in
    // uploadFilesCallBack. With 0 the operation is failed right here with the error's code.
    if (sequence != 0) return;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "调用上传接口失败,code:%d", static_cast<int>(error.code));
    operation->isSuccess = false;
    operation->resultCode = std::to_string(error.code);
    output->resultCode = operation->resultCode;
    // The receiver gets a copy, because the session's output record is filled again by later runs
    // and callbacks.
    ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
    ndcontact::fail(*this, session, "PBUpload", error.code);
}

void PBFileUploadAction::uploadFilesCallBack(const FXId& callback) {
    std::shared_ptr<NDManagerOperation> transfer;
    bool gone = false;
    // Once a session is found, each path below has to finish with endUsingOperationSession, the
    // early return for a pause included.
    auto session = ndcontact::sessionOfCallback(*this, callback, 118, &transfer, &gone);
    if (!session) {
        // The transfer of this callback belongs to an operation that went away.
        if (gone && transfer) NDManager::shareInstance()->cancelOperation(transfer->sequence);
        return;
    }
    auto d = FXDictionaryOf(callback);
    auto progress = d->objectForKeyAs<PutFileOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    auto input = session->record(ndkey::pbFileUploadInput);
    auto output = session->record(ndkey::pbFileUploadOutput);
    auto operation = ndcontact::record(69, session);
    bool ok = transfer->resultCode == "0";
    // The code "0" also comes with plain progress. The file is complete only when its transfer
    // node reports success as well.
    bool complete = ok && progress && progress->transNode && progress->transNode->isSuccess;
    auto manager = hostManager();
    if (session->isPaused()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "上传备份文件被终止");
        // A file that completed while the pause came in is not stopped here: it is counted below,
        // so a resume does not send it twice. An incomplete one stays at the front of the list and
        // is marked for a resumed transfer.
        if (!complete) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "上传备份文件被暂停,已收到回调");
            session->isUploadFilesFail = true;
            manager->actionExecutePause(session);
            manager->endUsingOperationSession(session);
            return;
        }
    }
    if (!output) output = std::make_shared<PBFileUploadOutput>();
    // The caller passes the overall bytes, since they differ by case. The session's totalCount
    // serves as the byte total here, totalFilesCount as the number of files.
    auto fill = [&](std::int64_t finished) {
        output->curFileFinishBytes = progress ? progress->llCurrentSize : 0;
        output->curFileTotalBytes = progress ? progress->llTotalSize : 0;
        output->totalFinishBytes = finished;
        output->totalBytes = session->totalCount;
        output->finishFilesCount = session->finishFilesCount;
        output->totalFilesCount = session->totalFilesCount;
    };
    if (complete) {
        ++session->finishFilesCount;
        // Added before fill, so the overall figure already includes this file. With 500 bytes
        // finished and a file of 100, progress at 40 reports 540 and completion reports 600.
        session->finishByte += progress->llTotalSize;
        if (!session->uploadFilesArr.empty()) session->uploadFilesArr.erase(session->uploadFilesArr.begin());
        fill(session->finishByte);
        // Tested before the pause: when the last file is done there is nothing to resume, so the
        // operation succeeds even if it was paused meanwhile. Only this branch sets isSuccess.
        if (session->uploadFilesArr.empty()) {
            operation->isSuccess = true;
            ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
            manager->actionExecuteSuccess(session);
        } else if (session->isPaused()) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "上传备份文件被暂停,有任务被完成");
            manager->actionExecutePause(session);
        } else {
            // One file is done and others remain: this run ends as a success, with the finished
            // path already off the list, so the next run starts with the following file.
            ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
            manager->actionExecuteSuccess(session);
        }
    } else if (ok) {
        fill(session->finishByte + (progress ? progress->llCurrentSize : 0));
        ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "上传备份文件失败,CallBack:%@", callback);
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "上传文件失败，错误码：%@", transfer->resultCode);
        operation->isSuccess = false;
        operation->resultCode = transfer->resultCode;
        output->resultCode = transfer->resultCode;
        ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
        // A failed transfer pauses the operation rather than ending it. The path is still first in
        // the list, and the flag makes the next run resume it.
        session->isUploadFilesFail = true;
        manager->actionExecutePause(session);
    }
    manager->endUsingOperationSession(session);
}

#include "DUZeruvuvoz/Action/Contact/PBFileDownloadAction.h"


#include "DUZeruvuvoz/Action/Contact/ContactSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include <set>

namespace {

bool isQuery(const std::shared_ptr<NDOperationSession>& s) { return s->upDownloadType == 5; }

FXId stepInput(const std::shared_ptr<NDOperationSession>& s) {
    return isQuery(s) ? s->recordObject(ndkey::pbFilesListInput) : s->recordObject(ndkey::pbFileDownloadInput);
}
// A copy for each report, since the step goes on changing the session's record.
FXId stepOutput(const std::shared_ptr<NDOperationSession>& s) {
    if (isQuery(s)) {
        auto list = s->record(ndkey::pbFilesListOutput);
        return list ? FXWrap(list->copy()) : FXId{};
    }
    auto down = s->record(ndkey::pbFileDownloadOutput);
    return down ? FXWrap(down->copy()) : FXId{};
}
std::optional<std::string> stepFolder(const std::shared_ptr<NDOperationSession>& s) {
    if (isQuery(s)) {
        auto input = s->record(ndkey::pbFilesListInput);
        return input ? input->localPath : std::nullopt;
    }
    auto input = s->record(ndkey::pbFileDownloadInput);
    return input ? input->localPath : std::nullopt;
}
void setResultCode(const std::shared_ptr<NDOperationSession>& s, const std::optional<std::string>& code) {
    if (auto list = s->record(ndkey::pbFilesListOutput); list && isQuery(s)) list->resultCode = code;
    if (auto down = s->record(ndkey::pbFileDownloadOutput); down && !isQuery(s))
        down->resultCode = code;
}
}  // namespace

PBFileDownloadAction::PBFileDownloadAction() { expose<&PBFileDownloadAction::downloadFilesCallBack>(); }

void PBFileDownloadAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = ndcontact::record(70, session);
    bool canceled = session->isCanceled();
    if (canceled || session->isPaused()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "下载备份文件被终止");
        if (canceled) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "下载备份文件被取消,请求未发出");
            ndcontact::failQuietly(*this, session);
        } else {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "下载备份文件被暂停,请求未发出");
            hostManager()->actionExecutePause(session);
        }
        return;
    }
    if (session->downloadFilesArr.empty()) {
        hostManager()->actionExecuteSuccess(session);
        return;
    }
    auto file = session->downloadFilesArr.front();
    if (!isQuery(session))
        if (auto output = session->record(ndkey::pbFileDownloadOutput)) output->curTaskInfo = file;
    if (isQuery(session))
        if (auto output = session->record(ndkey::pbFilesListOutput)) output->curTaskInfo = file;
    auto name = file && file->contentName ? *file->contentName : std::string();
    auto folder = stepFolder(session).value_or("");
    // A name from the cloud becomes a local path: only a plain name is taken.
    auto local = NDUtils::pathOfPlainName(folder, name);
    platform::Error error{kNIMBRAErrorDomain, 6, ""};
    std::uint32_t sequence = 0;
    if (local) {
        auto get = std::make_shared<GetFileInput>();
        get->remotePathOrID = file->contentID;
        get->localPath = *local;
        auto download = session->record(ndkey::pbFileDownloadInput);
        get->operType = session->isDownloadFilesFail      ? 2
                        : ndcontact::fileExists(*local)  ? 1
                        : (download && !isQuery(session)) ? download->oper
                                                          : 0;
        session->isDownloadFilesFail = false;
        get->callbackTarget = shared_from_this();
        get->callbackSelector = fxSelector<&PBFileDownloadAction::downloadFilesCallBack>();
        get->callbackContext = FXCancellationProcessor::numberFromSequence(session->mainOpSequence());
        sequence = NDManager::shareInstance()->getFileError(get, &error);
        // A cancel of the operation cancels its transfer too.
        session->innerOperationSequence = sequence;
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "*******下载任务:%@开始", name);
    }
    if (sequence != 0) return;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "调用下载接口失败,code:%d", static_cast<int>(error.code));
    operation->isSuccess = false;
    operation->resultCode = std::to_string(error.code);
    setResultCode(session, operation->resultCode);
    ndcontact::callBack(session, operation, stepInput(session), stepOutput(session));
    ndcontact::fail(*this, session, "PBDownload", error.code);
}

void PBFileDownloadAction::downloadFilesCallBack(const FXId& callback) {
    std::shared_ptr<NDManagerOperation> transfer;
    bool gone = false;
    auto session = ndcontact::sessionOfCallback(*this, callback, 116, &transfer, &gone);
    if (!session) {
        // The transfer of this callback belongs to an operation that went away.
        if (gone && transfer) NDManager::shareInstance()->cancelOperation(transfer->sequence);
        return;
    }
    auto d = FXDictionaryOf(callback);
    auto progress = d->objectForKeyAs<GetFileOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    auto operation = ndcontact::record(70, session);
    bool ok = transfer->resultCode == "0";
    bool complete = ok && progress && progress->transNode && progress->transNode->isSuccess;
    auto manager = hostManager();
    if (session->isPaused() && !complete) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "下载备份文件被暂停,已收到回调");
        session->isDownloadFilesFail = true;
        manager->actionExecutePause(session);
    } else if (ok) {
        if (transNodeisSuccessGetFileOutputSessionCallbackDicNdOperation(progress, session, operation)) return;
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "下载备份文件失败,CallBack:%@", callback);
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "下载文件失败，错误码：%@", transfer->resultCode);
        operation->isSuccess = false;
        operation->resultCode = transfer->resultCode;
        setResultCode(session, transfer->resultCode);
        ndcontact::callBack(session, operation, stepInput(session), stepOutput(session));
        session->isDownloadFilesFail = true;
        manager->actionExecutePause(session);
    }
    manager->endUsingOperationSession(session);
}

bool PBFileDownloadAction::transNodeisSuccessGetFileOutputSessionCallbackDicNdOperation(
    const std::shared_ptr<GetFileOutput>& progress, const std::shared_ptr<NDOperationSession>& session,
    const std::shared_ptr<NDManagerOperation>& operation) {
    auto manager = hostManager();
    bool complete = progress && progress->transNode && progress->transNode->isSuccess;
    auto current = progress ? progress->llCurrentSize : 0;
    if (complete) {
        ++session->finishFilesCount;
        session->finishByte += progress->llTotalSize;
        if (!isQuery(session) && session->upDownloadType == 3)
            xmlDownloadPath(session, progress->transNode->localPath.value_or(""));
    }
    if (isQuery(session)) {
        if (auto list = session->record(ndkey::pbFilesListOutput)) {
            list->finishFileCount = session->finishFilesCount;
            list->totalFileCount = session->totalFilesCount;
        }
    } else if (auto out = session->record(ndkey::pbFileDownloadOutput)) {
        out->totalFinishBytes = complete ? session->finishByte : session->finishByte + current;
        out->totalBytes = session->totalCount;
        out->finishFilesCount = session->finishFilesCount;
        out->totalFilesCount = session->totalFilesCount;
        out->curFileFinishBytes = current;
        out->curFileTotalBytes = progress ? progress->llTotalSize : 0;
    }
    if (!complete) {
        ndcontact::callBack(session, operation, stepInput(session), stepOutput(session));
        return false;
    }
    if (!session->downloadFilesArr.empty()) session->downloadFilesArr.erase(session->downloadFilesArr.begin());
    if (session->downloadFilesArr.empty()) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "download files finish");
        operation->isSuccess = true;
    } else if (session->isPaused()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "下载备份文件被暂停,已收到回调");
        manager->actionExecutePause(session);
        manager->endUsingOperationSession(session);
        return true;
    }
    ndcontact::callBack(session, operation, stepInput(session), stepOutput(session));
    manager->actionExecuteSuccess(session);
    return false;
}

void PBFileDownloadAction::xmlDownloadPath(const std::shared_ptr<NDOperationSession>& session, const std::string& path) {
    // Once the index had to come first, every archive it lists comes too.
    auto index = ndcontact::readIndex(path);
    auto names = NDUtils::backupVolumesOfIndex(index, true, true);
    std::set<std::string> wanted(names.begin(), names.end());
    session->totalCount = static_cast<std::int32_t>(ndcontact::fileSize(path));
    auto output = session->record(ndkey::pbFileDownloadOutput);
    for (const auto& c : session->fileOnNetDiskArray) {
        if (!c || !c->contentName || !wanted.count(*c->contentName)) continue;
        session->downloadFilesArr.push_back(c);
        if (output) output->totalDownloadFilesArr.push_back(*c->contentName);
        session->totalCount += static_cast<std::int32_t>(ndcontact::sizeOfEntry(index, *c->contentName));
    }
    if (output) output->totalFilesCount = static_cast<std::int64_t>(output->totalDownloadFilesArr.size());
    session->upDownloadType = 2;
    session->totalFilesCount = static_cast<std::int64_t>(session->downloadFilesArr.size());
}

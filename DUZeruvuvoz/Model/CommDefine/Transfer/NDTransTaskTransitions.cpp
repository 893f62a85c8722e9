// The transitions of the fourteen transfer states: for each (state, event) the
// next state, the write through the queue, the report to its delegates and the
// start, pause or cancel of the transfer. Upload and download states share one
// table; their differences (validity, the service task, names) are in Kind.
#include <cmath>
#include <filesystem>
#include <mutex>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferTaskConversions.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Dispatch.h"

namespace {

using Task = std::shared_ptr<TaskInfo>;
constexpr const char* kTaskStateCategory = "NDTransTaskState";

struct Kind {
    bool upload;
    std::int32_t wait, paused, running, finish, failed, autoPaused, hangUp;
    const char* failedType;
    const char* hangUpType;
    const char* finishType;
    const char* noSequenceTrace;
};
const Kind kUpload{true, 0, 1, 2, 3, 4, 10, 14, "UPLOAD_FAILED_NOTIFICATION", "UPLOAD_HANGUP_NOTIFICATION",
                   "UPLOAD_FINISH_NOTIFICATIO", "sequenceID can not be invalid when uploading, some where error!"};
const Kind kDownload{false, 1000, 1001, 1002, 1003, 1004, 10010, 10014, "DONWLOAD_FAILED_NOTIFICATION",
                     "DONWLOAD_HANGUP_NOTIFICATION", "DONWLOAD_FINISH_NOTIFICATIO",
                     "sequenceID can not be invalid when downloading, some where error!"};

// The process-wide byte accumulators of the rate, one for uploads and one for downloads.
struct Accumulator {
    std::mutex lock;
    std::int64_t bytes = 0;
};
Accumulator& accumulator(const Kind& kind) {
    static Accumulator uploads, downloads;
    return kind.upload ? uploads : downloads;
}

std::shared_ptr<NDTransTaskDataManager> queueOf(const Task& task) { return task ? task->dataManager.lock() : nullptr; }

std::string now() { return NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss"); }

void write(const Task& task) {
    if (auto queue = queueOf(task)) queue->updateTranferTaskInfo(task);
}
void report(const Task& task, const char* type) {
    if (auto queue = queueOf(task)) queue->callbackWithTypeObject(type, task);
}
void goTo(const Task& task, std::int32_t code, const char* type) {
    task->state = NDTransTaskState::getTransStateObj(code);
    write(task);
    report(task, type);
}
void endBackground(const Task& task) {
    if (auto queue = queueOf(task)) queue->checkEndBackgroundTask();
}
bool onlyWifi(const Task& task) {
    auto queue = queueOf(task);
    return queue && queue->isOnlyTransInWifi();
}
void deleteLocally(const Task& task) {
    if (auto queue = queueOf(task)) queue->delTranferTaskInfo(task);
    report(task, "TRANSFER_CANCCEL_NOTIFICATION");
}
void stopTransfer(const Kind& kind, const Task& task, bool cancel) {
    if (task->sequenceID == 0) {
        FXTRACE(FXTraceLevelError, kTaskStateCategory, kind.noSequenceTrace);
        return;
    }
    auto manager = NDManager::shareInstance();
    if (cancel)
        manager->cancelTransferError(task->sequenceID, nullptr);
    else
        manager->pauseTransferError(task->sequenceID, nullptr);
    task->sequenceID = 0;
}
void autoPause(const Kind& kind, const Task& task) {
    goTo(task, kind.autoPaused, "TRANSFER_AUTOPAUSE_NOTIFICATION");
    endBackground(task);
}
void userPause(const Kind& kind, const Task& task) {
    task->pauseTime = now();
    goTo(task, kind.paused, "TRANSFER_USERPAUSE_NOTIFICATION");
}
void fail(const Kind& kind, const Task& task) {
    goTo(task, kind.failed, kind.failedType);
    endBackground(task);
}
void traceInvalid(const Task& task) {
    FXTRACE(FXTraceLevelError, kTaskStateCategory, "taskInfo:%@ is not valid!", task ? task->description() : std::string("(null)"));
}
using ndtext::given;

// A record the progress, finish and failed reports can act on.
bool reportable(const Kind& kind, const Task& task) {
    if (!task) return false;
    if (kind.upload) return given(task->fileLocalPath);
    return given(task->contentID) || task->transferType == 3;
}

// The network allows a transfer: reachable, and not mobile while Wi-Fi only is set.
bool networkAllows(const Kind& kind, const Task& task) {
    auto reachability = NetMonitor::defaultMonitor()->currentReachability();
    if (reachability != 0 && !(reachability == 2 && onlyWifi(task))) return true;
    FXTRACE(FXTraceLevelError, kTaskStateCategory, "cant not upload in current network status:%d!", reachability);
    autoPause(kind, task);
    return false;
}

double secondsSince(const std::optional<platform::Date>& date) {
    if (!date) return std::nan("");
    return platform::Date::now().timeIntervalSince1970() - date->timeIntervalSince1970();
}

std::int64_t progress(const Kind& kind, const Task& task) {
    if (task && task->state && task->state->getState() == kind.paused) return 0;
    if (!reportable(kind, task)) {
        traceInvalid(task);
        task->state = NDTransTaskState::getTransStateObj(kind.failed);
        write(task);
        report(task, kind.failedType);
        endBackground(task);
        return 1;
    }
    double interval = secondsSince(task->lastProgressDate);
    bool rated = false;
    {
        auto& sum = accumulator(kind);
        std::lock_guard lock(sum.lock);
        if (std::isnan(interval)) {
            task->transRate = 0;
        } else if (interval != 0 && interval >= 1.0) {
            sum.bytes += task->currentSize;
            task->transRate = static_cast<float>(static_cast<double>(sum.bytes) / interval);
            task->lastProgressDate = platform::Date::now();
            sum.bytes = 0;
            rated = true;
        } else {
            sum.bytes += task->currentSize;
        }
    }
    task->state = NDTransTaskState::getTransStateObj(kind.running);
    write(task);
    if (rated) report(task, "TRANSFER_PROGRESS_NOTIFICATION");
    return 2;
}

std::int64_t finish(const Kind& kind, const Task& task) {
    bool valid = task && (kind.upload ? given(task->taskID) : reportable(kind, task));
    if (!valid) {
        traceInvalid(task);
        if (task) fail(kind, task);
        return 1;
    }
    double interval = secondsSince(task->lastProgressDate);
    if (std::isnan(interval))
        task->transRate = 0;
    else if (interval != 0)
        task->transRate = static_cast<float>(static_cast<double>(task->currentSize) / interval);
    task->lastProgressDate = platform::Date::now();
    task->state = NDTransTaskState::getTransStateObj(kind.finish);
    write(task);
    if (auto queue = queueOf(task)) queue->moveTaskToFinishTask(task);
    report(task, kind.finishType);
    endBackground(task);
    return 2;
}

void started(const Kind& kind, const Task& task) {
    task->state = NDTransTaskState::getTransStateObj(kind.running);
    task->lastProgressDate = platform::Date::now();
    if (task->completeSize != 0) task->resumeTime = now();
    write(task);
    report(task, "TRANSFER_RUNNING_NOTIFICATION");
}

void beginRecord(const Task& task) {
    if (auto queue = queueOf(task)) {
        queue->startTransRecord(task);
        queue->enableBackgroundTask();
    }
}

std::int64_t startUpload(const Task& task) {
    if (!task || !given(task->parentCatalogID) || !given(task->fileLocalPath)) {
        traceInvalid(task);
        if (task) fail(kUpload, task);
        return 1;
    }
    if (!networkAllows(kUpload, task)) return 1;
    beginRecord(task);
    auto folder = std::make_shared<FileNode>();
    folder->fileNodeID = task->parentCatalogID;
    auto path = NDManager::convertIDToPath(folder);
    if (!path && task->sharePath) path = *task->parentCatalogID + "/";
    if (!path) FXTRACE(FXTraceLevelError, kTaskStateCategory, "upload folder not found in db");
    auto input = std::make_shared<PutFileInput>();
    input->remotePathOrID = path.value_or("") + task->contentName.value_or("");
    input->localPath = task->fileLocalPath;
    input->operType = task->completeSize != 0 ? 2 : 0;
    auto config = NDUtils::getConfigInfo();
    if (input->operType == 0 && ((task->transferType == 0 && config->orlenta_FileTask_Overwrite) ||
                                 (task->transferType == 4 && config->orlenta_BakTask_Overwrite)))
        input->operType = 1;
    if (given(task->sharePath)) input->sharePath = task->sharePath;
    if (given(task->exifCreateTime)) {
        input->option = FXDictionary::dictionary();
        input->option->setObjectForKey(FXId(*task->exifCreateTime), "ExifCreateTime");
    }
    auto queue = queueOf(task);
    auto host = queue ? queue->host() : nullptr;
    input->callbackTarget = host;
    input->callbackSelector = fxSelector<&NDTransTaskManager::transferCallBack>();
    FXTRACE(FXTraceLevelDebug, kTaskStateCategory, "uploadRunning! parentCatalogID:%@, remotePath:%@, fileLocalPath:%@",
            task->parentCatalogID, input->remotePathOrID, task->fileLocalPath);
    if (host) host->requestWillSendTaskInfo(input, task);
    platform::Error error;
    task->sequenceID = NDManager::shareInstance()->putFileError(input, &error);
    while (task->sequenceID == 0) {
        FXTRACE(FXTraceLevelError, kTaskStateCategory, "putFile failed, error:%d", error.code);
        if (error.code != 12 || input->operType == 2) {
            fail(kUpload, task);
            return 1;
        }
        input->operType = 2;
        task->sequenceID = NDManager::shareInstance()->putFileError(input, &error);
    }
    started(kUpload, task);
    return 2;
}

std::int64_t startDownload(const Task& task) {
    if (!reportable(kDownload, task) || !given(task->fileLocalPath)) {
        traceInvalid(task);
        if (task) fail(kDownload, task);
        return 1;
    }
    if (!networkAllows(kDownload, task)) return 1;
    beginRecord(task);
    auto queue = queueOf(task);
    task->isSecondDownload = queue && queue->checkDownloadFinish(transNodeFromTaskInfo(task));
    bool complete = NDTransTaskState::checkFlashDownload(task);
    FXTRACE(FXTraceLevelDebug, kTaskStateCategory, "task:%@ is second download:%d", task->contentName, complete);
    if (complete) {
        task->transRate = static_cast<float>(task->contentSize);
        task->lastProgressDate = platform::Date::now();
        task->state = NDTransTaskState::getTransStateObj(KDownLoadFinish);
        write(task);
        if (queue) queue->moveTaskToFinishTask(task);
        report(task, kDownload.finishType);
        endBackground(task);
        std::weak_ptr<NDTransTaskDataManager> weak = queue;
        platform::Dispatch::global().async([weak] {
            if (auto q = weak.lock()) q->startNextTask();
        });
        return 2;
    }
    bool ok = task->transferType == 3 ? NDTransTaskState::processDownloadFromURL(task)
                                      : NDTransTaskState::processGetFile(task);
    if (!ok) return 1;
    started(kDownload, task);
    return 2;
}

void renameTarget(const Task& task, std::optional<std::string>& localPath) {
    auto renamed = NDTransTaskState::renameDownLoadFileName(localPath.value_or(""));
    localPath = renamed;
    task->fileLocalPath = renamed;
    task->contentName = std::filesystem::path(renamed).filename().string();
}

using ndtransfer::pathExists;

// Runs the download call, renaming the target and calling again while the local file exists.
template <class Input>
bool runDownload(const Task& task, const std::shared_ptr<Input>& input,
                 std::uint32_t (NDManager::*call)(const std::shared_ptr<Input>&, platform::Error*)) {
    platform::Error error;
    auto manager = NDManager::shareInstance();
    task->sequenceID = ((*manager).*call)(input, &error);
    while (task->sequenceID == 0) {
        FXTRACE(FXTraceLevelError, kTaskStateCategory, "getFile failed, error:%d", error.code);
        if (error.code != 9) {
            task->state = NDTransTaskState::getTransStateObj(KDownLoadFailed);
            write(task);
            report(task, kDownload.failedType);
            endBackground(task);
            return false;
        }
        renameTarget(task, input->localPath);
        task->sequenceID = ((*manager).*call)(input, &error);
    }
    return true;
}

std::shared_ptr<NDTransTaskManager> hostOf(const Task& task) {
    auto queue = queueOf(task);
    return queue ? queue->host() : nullptr;
}

// The transitions both kinds share; the start and the differences by kind.
std::int64_t transition(const Kind& kind, std::int32_t state, std::int32_t event, const Task& task) {
    if (!task) return -1;
    const bool upload = kind.upload;
    auto cancelWithService = [&] {
        deleteLocally(task);
        if (upload) NDTransTaskState::delUploadTaskByTaskID(task->taskID);
        return 2;
    };
    if (state == kind.wait) {
        switch (event) {
            case KTransEventNotReachable: autoPause(kind, task); return 2;
            case KTransEventReachableViaWWAN:
                if (onlyWifi(task)) autoPause(kind, task);
                return 2;
            case KTransEventAppInit: goTo(task, kind.paused, "TRANSFER_USERPAUSE_NOTIFICATION"); return 2;
            case KTransEventRunning: return upload ? startUpload(task) : startDownload(task);
            case KTransEventUserPause: userPause(kind, task); return 2;
            case KTransEventUserCancel: return cancelWithService();
            default: return -1;
        }
    }
    if (state == kind.paused) {
        switch (event) {
            case KTransEventBegin: goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION"); return 2;
            case KTransEventUserCancel: return cancelWithService();
            default: return -1;
        }
    }
    if (state == kind.running) {
        switch (event) {
            case KTransEventNotReachable:
                stopTransfer(kind, task, false);
                autoPause(kind, task);
                return 2;
            case KTransEventReachableViaWWAN:
                if (onlyWifi(task)) {
                    stopTransfer(kind, task, false);
                    autoPause(kind, task);
                }
                return 2;
            case KTransEventAppInit: goTo(task, kind.paused, "TRANSFER_USERPAUSE_NOTIFICATION"); return 2;
            case KTransEventBegin:
                goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION");
                stopTransfer(kind, task, false);
                return 2;
            case KTransEventUserPause:
                userPause(kind, task);
                stopTransfer(kind, task, false);
                return 2;
            case KTransEventUserCancel:
                stopTransfer(kind, task, true);
                deleteLocally(task);
                return 2;
            case KTransEventProgress: return progress(kind, task);
            case KTransEventFinish: return finish(kind, task);
            case KTransEventFailed: {
                bool valid = reportable(kind, task);
                if (!valid) traceInvalid(task);
                fail(kind, task);
                return valid ? 2 : 1;
            }
            case KTransEventNetDetect: goTo(task, kind.hangUp, kind.hangUpType); return 2;
            default: return -1;
        }
    }
    if (state == kind.finish) {
        if (event != KTransEventUserCancel) return -1;
        if (auto queue = queueOf(task)) queue->delFinishTaskInfo(task);
        report(task, "TRANSFER_CANCCEL_NOTIFICATION");
        if (upload) NDTransTaskState::delUploadTaskByTaskID(task->taskID);
        return 2;
    }
    if (state == kind.failed) {
        switch (event) {
            case KTransEventBegin: goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION"); return 2;
            case KTransEventUserPause: userPause(kind, task); return 2;
            case KTransEventUserCancel: return cancelWithService();
            default: return -1;
        }
    }
    if (state == kind.autoPaused) {
        switch (event) {
            case KTransEventReachableViaWiFi: goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION"); return 2;
            case KTransEventReachableViaWWAN:
                if (!onlyWifi(task)) goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION");
                return 2;
            case KTransEventAppInit: goTo(task, kind.paused, "TRANSFER_USERPAUSE_NOTIFICATION"); return 2;
            case KTransEventBegin: goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION"); return 2;
            case KTransEventUserPause: userPause(kind, task); return 2;
            case KTransEventUserCancel: return cancelWithService();
            default: return -1;
        }
    }
    if (state == kind.hangUp) {
        switch (event) {
            case KTransEventAppInit: goTo(task, kind.paused, "TRANSFER_USERPAUSE_NOTIFICATION"); return 2;
            case KTransEventUserCancel: deleteLocally(task); return 2;
            case KTransEventNetStable:
                task->hangUpReportFlag = false;
                goTo(task, kind.wait, "TRANSFER_WAIT_NOTIFICATION");
                return 2;
            case KTransEventNetUnStable:
                if (!task->hangUpReportFlag) {
                    report(task, kind.hangUpType);
                    task->hangUpReportFlag = true;
                }
                return 2;
            default: return -1;
        }
    }
    return -1;
}

}  // namespace

#define ND_TRANS_STATE_EVENTS(Name, KindValue)                                                     \
    std::int64_t Name::onEventWithTaskInfo(std::int32_t event, const std::shared_ptr<TaskInfo>& task) { \
        return transition(KindValue, getState(), event, task);                                     \
    }

ND_TRANS_STATE_EVENTS(TransUploadWait, kUpload)
ND_TRANS_STATE_EVENTS(TransUploadUserPaused, kUpload)
ND_TRANS_STATE_EVENTS(TransUploading, kUpload)
ND_TRANS_STATE_EVENTS(TransUploadFinish, kUpload)
ND_TRANS_STATE_EVENTS(TransUploadFailed, kUpload)
ND_TRANS_STATE_EVENTS(TransUploadAutoPaused, kUpload)
ND_TRANS_STATE_EVENTS(TransUploadHangUp, kUpload)
ND_TRANS_STATE_EVENTS(TransDownLoadWait, kDownload)
ND_TRANS_STATE_EVENTS(TransDownLoadUserPaused, kDownload)
ND_TRANS_STATE_EVENTS(TransDownLoading, kDownload)
ND_TRANS_STATE_EVENTS(TransDownLoadFinish, kDownload)
ND_TRANS_STATE_EVENTS(TransDownLoadFailed, kDownload)
ND_TRANS_STATE_EVENTS(TransDownLoadAutoPaused, kDownload)
ND_TRANS_STATE_EVENTS(TransDownLoadHangUp, kDownload)

#undef ND_TRANS_STATE_EVENTS

void NDTransTaskState::delUploadTaskByTaskID(const std::optional<std::string>& taskID) {
    if (!given(taskID)) return;
    auto input = std::make_shared<DelUploadtaskInput>();
    input->account = NDUtils::getConfigInfo()->strUserID;
    input->uploadTaskID = taskID;
    platform::Error error;
    if (NDManager::shareInstance()->delUpLoadTaskError(input, &error) == 0)
        FXTRACE(FXTraceLevelError, kTaskStateCategory, "delete upload task failed from server, erroe:%d", error.code);
}

std::string NDTransTaskState::renameDownLoadFileName(const std::string& localPath) {
    std::filesystem::path path(localPath);
    auto extension = path.extension().string();
    auto stem = (path.parent_path() / path.stem()).string();
    auto renamed = stem + "_" + now() + "." + (extension.empty() ? std::string() : extension.substr(1));
    FXTRACE(FXTraceLevelInfo, kTaskStateCategory, "file:%@ exist, rename to:%@.", localPath, renamed);
    return renamed;
}

bool NDTransTaskState::checkFlashDownload(const std::shared_ptr<TaskInfo>& task) { return task && task->isSecondDownload; }

bool NDTransTaskState::processGetFile(const std::shared_ptr<TaskInfo>& task) {
    auto input = std::make_shared<GetFileInput>();
    input->remotePathOrID = task->contentID;
    input->localPath = task->fileLocalPath;
    if (pathExists(input->localPath)) renameTarget(task, input->localPath);
    input->operType = task->completeSize != 0 ? 2 : 0;
    if (given(task->sharePath)) input->sharePath = task->sharePath;
    auto host = hostOf(task);
    input->callbackTarget = host;
    input->callbackSelector = fxSelector<&NDTransTaskManager::transferCallBack>();
    FXTRACE(FXTraceLevelDebug, kTaskStateCategory, "contentID:%@, remotePath:%@, fileLocalPath:%@", task->contentID,
            input->remotePathOrID, input->localPath);
    if (host) host->requestWillSendTaskInfo(input, task);
    return runDownload(task, input, &NDManager::getFileError);
}

bool NDTransTaskState::processDownloadFromURL(const std::shared_ptr<TaskInfo>& task) {
    auto input = std::make_shared<GetFileFromURLInput>();
    input->url = task->fileUrl;
    input->localPath = task->fileLocalPath;
    auto queue = queueOf(task);
    if (pathExists(input->localPath) || (queue && queue->haveMultiTasksWithSameLocalPath(input->localPath.value_or(""))))
        renameTarget(task, input->localPath);
    input->operType = task->completeSize != 0 ? 2 : 0;
    input->callbackTarget = hostOf(task);
    input->callbackSelector = fxSelector<&NDTransTaskManager::transferCallBack>();
    FXTRACE(FXTraceLevelDebug, kTaskStateCategory, "url:%@, fileLocalPath:%@", input->url, input->localPath);
    return runDownload(task, input, &NDManager::getFileFromURLError);
}

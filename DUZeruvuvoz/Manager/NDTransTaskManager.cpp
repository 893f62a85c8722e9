/*
 * Runs a queue of uploads and downloads: takes in new tasks, picks the next one to start, turns
 * the reports of running operations into events, and carries out the user's start, pause and
 * delete requests. The list itself lives in the data manager, which hands out copies; send passes
 * an event to the state object a task holds, and that object acts on it. Starts, reports and user
 * requests go through takeTurn, so that these decisions do not overlap. A report raised inside a
 * turn is held until the turn's own work is done. init has to create the data manager before the
 * queue can be used.
 */
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"

#include <filesystem>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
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
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace {

constexpr const char* kTaskManagerCategory = "NDTransTaskManager";
// Callback name for a change of the list. A null task goes with it after a bulk start, a bulk
// pause or a load, where no single task stands for the change.
constexpr const char* kTaskAdded = "TRANSFER_ADD_NOTIFICATION";

using Task = std::shared_ptr<TaskInfo>;

using ndtext::given;
using ndtransfer::stateCodeOf;
// Types 0 and 4 are the uploads that wait in the queue. Type 6 is left out, so isRunning has to
// name it separately.
bool isUploadTaskType(std::int32_t type) { return type == 0 || type == 4; }
using ndtransfer::isDownloadType;
// Running with its own type's state.
bool isRunning(const Task& task) {
    // The state must fit the direction: a download type holding KUploading does not count as
    // running. The task's type is read without a null test, so callers pass a real task.
    auto code = stateCodeOf(task);
    return ((isUploadTaskType(task->transferType) || task->transferType == 6) && code == KUploading) ||
           (isDownloadType(task->transferType) && code == KDownLoading);
}

}  // namespace

NDTransTaskManager::NDTransTaskManager() {
    // startReachabilityTimer hands reachableDetect to its timer as a selector, so it is exposed
    // here, before a timer can be scheduled.
    expose<&NDTransTaskManager::transferCallBack>();
    expose<&NDTransTaskManager::reachableDetect>();
}

// The observers were registered in init with this object as their owner, and that same pointer is
// the key for taking them out again.
NDTransTaskManager::~NDTransTaskManager() { platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

std::shared_ptr<NDTransTaskManager> NDTransTaskManager::create() { return initialised(new NDTransTaskManager()); }

// Kept apart from the constructor because shared_from_this works only once a shared_ptr owns the
// object. The once flag keeps a second call from replacing the data manager and registering the
// observers twice.
void NDTransTaskManager::init() {
    std::call_once(initOnce_, [this] {
        auto self = std::static_pointer_cast<NDTransTaskManager>(shared_from_this());
        m_dataManager = NDTransTaskDataManager::initWithHost(self);
        // The observers hold the manager weakly: a strong pointer would let the notification
        // centre keep it alive, and the destructor that removes them would not run.
        std::weak_ptr<NDTransTaskManager> weak = self;
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(
            kNMReachabilityChangedNotification,
            [weak](const platform::Notification& n) {
                auto manager = weak.lock();
                if (!manager || !n.userInfo().is_object() || !n.userInfo().contains(kNMReachabilityKey)) return;
                const auto& status = n.userInfo()[kNMReachabilityKey];
                // A status that is missing or not an integer is dropped, leaving the queue as it
                // was.
                if (status.is_number_integer()) manager->reachabilityChanged(status.get<std::int64_t>());
            },
            this);
        center.addObserver(
            kNMStabilityReportNotification,
            [weak](const platform::Notification& n) {
                auto manager = weak.lock();
                if (!manager || !n.userInfo().is_object() || !n.userInfo().contains(kNMStabilityKey)) return;
                const auto& info = n.userInfo()[kNMStabilityKey];
                // A report without a readable number counts as stable, since stabilityChanged
                // takes only 0 as unstable.
                std::int32_t stability = 1;
                if (info.is_object() && info.contains("stability") && info["stability"].is_number_integer())
                    stability = info["stability"].get<std::int32_t>();
                FXTRACE(FXTraceLevelDebug, kTaskManagerCategory, "stabilityChanged notification, info:%@", info.dump());
                manager->stabilityChanged(stability);
            },
            this);
    });
}

// Answers -1 for a null task or one without a state. Callers rely on this and pass on lookups that
// may have found nothing.
std::int64_t NDTransTaskManager::send(const Task& task, std::int32_t event) {
    if (!task || !task->state) return -1;
    return task->state->onEventWithTaskInfo(event, task);
}

// ----- Adding -----

void NDTransTaskManager::addTransferTask(const Task& task) {
    if (!task) {
        FXTRACE(FXTraceLevelError, kTaskManagerCategory, "taskInfo can not be nil");
        return;
    }
    // An ID the caller had set is replaced, unlike in addBatchTransferTasks, which keeps a given
    // one.
    task->transID = FXUtils::createUUID();
    bool queued = false;
    if (isUploadTaskType(task->transferType) || task->transferType == 1 || task->transferType == 5) {
        // Uploads are refused without a local path, downloads without a content ID. Other types
        // are only logged and get no failure callback below.
        queued = isUploadTaskType(task->transferType) ? addUploadTask(task) : addDownloadTask(task);
        if (!queued) FXTRACE(FXTraceLevelError, kTaskManagerCategory, "taskInfo:%@ is not valid!", task->description());
    } else {
        FXTRACE(FXTraceLevelError, kTaskManagerCategory, "transferType:%d is not valid!", task->transferType);
    }
    // Stored as a batch of one would be, so the task and its finished record outlive a restart.
    if (queued && task->transferType != 4 && task->transferType != 5) m_dataManager->addBatchTransTasks({task});
    // Sent even when the task was refused; the failure callback then follows it.
    m_dataManager->callbackWithTypeObject(kTaskAdded, task);
    if (!queued && isUploadTaskType(task->transferType))
        m_dataManager->callbackWithTypeObject("UPLOAD_FAILED_NOTIFICATION", task);
    else if (!queued && (task->transferType == 1 || task->transferType == 5))
        m_dataManager->callbackWithTypeObject("DONWLOAD_FAILED_NOTIFICATION", task);
    runTransferTask();
}

bool NDTransTaskManager::addUploadTask(const Task& task) {
    if (!task || !given(task->fileLocalPath)) return false;
    // The waiting state is set before the task is listed, because getWaitTask and send both go by
    // the state a listed task carries.
    task->state = NDTransTaskState::getTransStateObj(KUploadWait);
    return m_dataManager->addTransTask(task);
}

bool NDTransTaskManager::addDownloadTask(const Task& task) {
    if (!task || !given(task->contentID)) return false;
    task->state = NDTransTaskState::getTransStateObj(KDownLoadWait);
    return m_dataManager->addTransTask(task);
}

void NDTransTaskManager::addBatchTransferTasks(const Tasks& tasks) {
    std::optional<std::string> batchID;
    // Only a list of two or more gets a shared batch ID. With one entry the ID stays empty, and
    // the assignment below also clears any batch ID the task brought along. Null entries count
    // towards the two.
    if (tasks.size() >= 2) batchID = FXUtils::createUUID();
    Tasks storage;
    for (const auto& task : tasks) {
        if (!task) continue;
        task->batchID = batchID;
        task->createTime = NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss");
        auto type = task->transferType;
        if (isUploadTaskType(type)) {
            task->state = NDTransTaskState::getTransStateObj(KUploadWait);
            // Listed in memory here; the database is written once for the whole list by
            // addBatchTransTasks below. Types 4 and 5 are listed too but left out of that write.
            m_dataManager->addTransTask(task);
        } else if (isDownloadType(type)) {
            task->state = NDTransTaskState::getTransStateObj(KDownLoadWait);
            m_dataManager->addTransTask(task);
        } else if (type == 6) {
            // A newly shot photo is stored as a waiting upload and joins the file queue at its next load.
            if (!given(task->transID)) task->transID = FXUtils::createUUID();
            task->state = NDTransTaskState::getTransStateObj(KUploadWait);
        }
        if (type != 4 && type != 5) storage.push_back(task);
    }
    if (!storage.empty()) m_dataManager->addBatchTransTasks(storage);
    // Unlike addTransferTask, this does not call runTransferTask; a waiting task is picked up when
    // that next runs.
    m_dataManager->callbackWithTypeObject(kTaskAdded, tasks.empty() ? nullptr : tasks.back());
}

NDTransTaskManager::Nodes NDTransTaskManager::addTasks(const std::vector<std::shared_ptr<AddTaskInput>>& inputs) {
    Tasks tasks;
    for (const auto& input : inputs) tasks.push_back(taskInfoFromAddTaskInput(input));
    addBatchTransferTasks(tasks);
    Nodes nodes;
    // Converted only after adding, because adding fills in the transfer ID, batch ID and waiting
    // state in these same records. The nodes keep the order of the inputs.
    for (const auto& task : tasks) nodes.push_back(transNodeFromTaskInfo(task));
    return nodes;
}

// ----- Running and results -----

void NDTransTaskManager::takeTurn(const std::function<void()>& decide) {
    // Turns nest: startTask, for example, calls runTransferTask inside its own turn, so the same
    // thread takes this lock again. Other threads wait here until the outermost turn is over.
    std::lock_guard lock(runLock_);
    ++turnDepth_;
    // Lowers the depth on every way out, an exception included. A depth left too high would make
    // transferCallBack hold all later reports for good.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{turnDepth_};
    decide();
    // Only the outermost turn works off the held reports, so an inner turn cannot let a report
    // change the queue halfway through the outer decision.
    if (turnDepth_ != 1) return;
    while (!heldReports_.empty()) {
        auto report = heldReports_.front();
        // Taken out before it is handled, in order of arrival. The depth is still 1 here, so a
        // report raised by the handling joins the end of the list and this same loop reaches it.
        heldReports_.erase(heldReports_.begin());
        handleReport(report);
    }
}

void NDTransTaskManager::runTransferTask() {
    takeTurn([this] {
        // One running task is enough to hold back the start of another, so calling this after any
        // change is harmless.
        if (m_dataManager->getRunningTaskNum() >= 1) return;
        while (auto idle = m_dataManager->getWaitTask()) {
            FXTRACE(FXTraceLevelDebug, kTaskManagerCategory, "idleTask onEvent:KTransEventRunning, idleTask:%@",
                    idle->description());
            // An answer of 2 ends the search. After any other answer the task is read again by its
            // ID, as idle is only a copy.
            if (send(idle, KTransEventRunning) == 2) return;
            // The task did not start and left the waiting states; the next one may.
            auto again = m_dataManager->getTransTaskByTransID(idle->transID);
            // A task still waiting would be handed out by getWaitTask again, and the loop would go
            // round on it without end; leaving it to a later call avoids that.
            if (again && NDTransTaskDataManager::isTaskWaitOrRunning(again)) return;
        }
        FXTRACE(FXTraceLevelDebug, kTaskManagerCategory, "has no waiting task, stop!");
    });
}

void NDTransTaskManager::transferCallBack(const FXId& result) {
    std::lock_guard lock(runLock_);
    // With the lock held, a depth above 0 can only mean that this very thread is inside a turn,
    // for instance when an operation reports while it is being started. Handling the report at
    // once would change the queue under that turn.
    if (turnDepth_ > 0) {
        heldReports_.push_back(result);
        return;
    }
    takeTurn([&] { handleReport(result); });
}

void NDTransTaskManager::handleReport(const FXId& result) {
    auto dict = FXDictionaryOf(result);
    if (!dict) {
        FXTRACE(FXTraceLevelError, kTaskManagerCategory, "ntfDict not be nil!");
        return;
    }
    auto operation = dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    if (!operation) return;
    // Types 116 and 119 report downloads and 118 uploads; reports of other operations are dropped.
    if (operation->type == 116 || operation->type == 119)
        processGetFile(dict);
    else if (operation->type == 118)
        processPutFile(dict);
}

// A failed report: a counted retry, a hang-up with the probe, or the final failure.
void NDTransTaskManager::transferFailed(const Task& task, const NDManagerOperation& operation, bool upload) {
    const char* name = upload ? "upload" : "download";
    auto code = operation.resultCode.value_or("");
    FXTRACE(FXTraceLevelError, kTaskManagerCategory, "%s file failed! taskID:%@, err:%@", name,
            task ? task->taskID : std::nullopt, operation.resultDesc);
    // Compared before the count is raised. With a configured count of 3, failures that find
    // retryTimes at 0, 1 and 2 pass quietly and the one that finds 3 posts. The equality keeps a
    // later failure, finding 4, from posting again.
    if (task && task->retryTimes == NDUtils::getConfigInfo()->orlenta_Network_RetryCount)
        platform::NotificationCenter::defaultCenter().post(kNotificationTransferNetworkTimeout);
    if (operation.willRetry) {
        auto value = ndtransfer::longLongValue(operation.resultCode);
        // Only results 1 and 2 add to the count. It must be written back, because the task is a
        // copy and the next report looks up a fresh one.
        if (task && (value == 1 || value == 2)) {
            ++task->retryTimes;
            m_dataManager->updateTranferTaskInfo(task);
            FXTRACE(FXTraceLevelInfo, kTaskManagerCategory, "%s file netWork error:%@, retryTimes:%d", name, code,
                    task->retryTimes);
        }
    } else if (operation.isPending) {
        // The operation is given up here, and the timed probe takes over: once it connects,
        // reachableDetect tells the tasks and runs the queue again.
        NDManager::shareInstance()->cancelOperation(operation.sequence);
        if (task) {
            task->retryTimes = 0;
            send(task, KTransEventNetDetect);
        }
        {
            // With the count back at 0, startReachabilityTimer raises it to 1 and waits 30
            // seconds, unless a timer is already set. The block ends first because that method
            // takes the same lock itself.
            std::lock_guard lock(hangUpLock_);
            m_retryTimes = 0;
        }
        startReachabilityTimer();
    } else {
        if (task) {
            task->retryTimes = 0;
            // The running state of the right direction is put back on this copy first, so that the
            // failure event is handled by that state whatever the copy held before.
            task->state = NDTransTaskState::getTransStateObj(upload ? KUploading : KDownLoading);
            send(task, KTransEventFailed);
        }
        runTransferTask();
    }
}

void NDTransTaskManager::processPutFile(const std::shared_ptr<FXDictionary>& result) {
    auto operation = result->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    auto input = result->objectForKeyAs<PutFileInput>(ND_COMPONET_KEY_REQUEST_INFO);
    auto output = result->objectForKeyAs<PutFileOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    if (!operation) return;
    auto node = output ? output->transNode : nullptr;
    Task task;
    if (input) {
        // The upload is looked up by the last part of its remote path: "a/b/photo.jpg" gives
        // "photo.jpg".
        std::optional<std::string> name =
            std::filesystem::path(input->remotePathOrID.value_or("")).filename().string();
        if (node && given(node->taskID)) {
            task = m_dataManager->getTransTaskByTaskIDContentNameLocalPath(node->taskID, name, input->localPath);
            if (!task) {
                // The listed task may not carry the task ID yet. It is then found by name and
                // local path alone and takes over the ID, so that later reports can match on it.
                task = m_dataManager->getTransTaskByContentNameLocalPath(name, input->localPath);
                if (task) {
                    task->taskID = node->taskID;
                    if (node->file) {
                        task->contentID = node->file->fileNodeID;
                        task->contentName = node->file->name;
                    }
                    task->fileUrl = node->url;
                }
            }
        } else {
            task = m_dataManager->getTransTaskByContentNameLocalPath(name, input->localPath);
        }
    }
    // A missing result code becomes an empty text, which is not "0", and so takes the failure
    // path.
    auto code = operation->resultCode.value_or("");
    if (task) {
        if (node && node->file) {
            task->digest = node->file->digest;
            task->isSecondUpload = node->file->isSecondUpload;
        }
        task->transResultCode = ndtransfer::longLongValue(operation->resultCode);
        task->transResultDesc = operation->resultDesc;
        // Until the first byte is sent, the digest's own progress is shown; after that the digest
        // counts as complete. With a total of 1000 and 400 digested, a current size of 0 gives 400
        // and a current size of 1 gives 1000.
        if (output) task->digestCurrentSize = output->llCurrentSize < 1 ? output->llDigestCurrentSize : output->llTotalSize;
    }
    FXTRACE(FXTraceLevelInfo, kTaskManagerCategory, "upload result, resultCode:%@", code);
    if (code == "0") {
        if (task && output) {
            task->retryTimes = 0;
            // The bytes gained since the last report, worked out before completeSize is
            // overwritten. From 300 to 500 this gives 200; if the transfer then starts over at 100
            // it gives 0 instead of -400, and completeSize drops to 100.
            task->currentSize = std::max<std::int64_t>(0, output->llCurrentSize - task->completeSize);
            task->completeSize = output->llCurrentSize;
            if (task->contentSize == 0) task->contentSize = output->llTotalSize;
            FXTRACE(FXTraceLevelDebug, kTaskManagerCategory, "upload file Progress, completeSize:%lld", task->completeSize);
        }
        if (node && node->isSuccess) {
            if (task) {
                FXTRACE(FXTraceLevelInfo, kTaskManagerCategory, "upload file success,name:%@,size:%lld", task->contentName,
                        task->contentSize);
                send(task, KTransEventFinish);
            }
            // Asked after the finish event. A waiting upload left in the queue holds the callback
            // back, while waiting downloads do not matter.
            if (!m_dataManager->getWaitUploadTask()) {
                m_dataManager->callbackWithTypeObject("UPLOAD_ALL_FINISH_NOTIFICATION", nullptr);
                FXTRACE(FXTraceLevelInfo, kTaskManagerCategory, "upload all finish!");
            }
            runTransferTask();
        } else if (task) {
            // Code "0" without the success mark is a progress report; the task keeps its place and
            // no other is started.
            send(task, KTransEventProgress);
        }
        return;
    }
    transferFailed(task, *operation, true);
}

void NDTransTaskManager::processGetFile(const std::shared_ptr<FXDictionary>& result) {
    auto operation = result->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    if (!operation || (operation->type != 116 && operation->type != 119)) return;
    std::shared_ptr<TransNode> node;
    std::int64_t current = 0, total = 0;
    bool hasOutput = true;
    // Downloads by content and downloads from a URL answer with different output types. Both are
    // brought down to one node and two sizes, so that the rest handles them alike.
    if (auto out = result->objectForKeyAs<GetFileOutput>(ND_COMPONET_KEY_RESPONSE_INFO)) {
        node = out->transNode;
        current = out->llCurrentSize;
        total = out->llTotalSize;
    } else if (auto url = result->objectForKeyAs<GetFileFromURLOutput>(ND_COMPONET_KEY_RESPONSE_INFO)) {
        node = url->transNode;
        current = url->llCurrentSize;
        total = url->llTotalSize;
    } else {
        hasOutput = false;
    }
    Task task;
    // The content ID is tried first. A URL download may have none, and is then found by the local
    // path and URL of its request.
    if (node && node->file && given(node->file->fileNodeID)) task = m_dataManager->getTransTaskByContentID(node->file->fileNodeID);
    if (!task) {
        if (auto input = result->objectForKeyAs<GetFileFromURLInput>(ND_COMPONET_KEY_REQUEST_INFO))
            task = m_dataManager->getTransTaskByLocalPathUrl(input->localPath, input->url);
    }
    auto code = operation->resultCode.value_or("");
    if (task) {
        task->transResultCode = ndtransfer::longLongValue(operation->resultCode);
        task->transResultDesc = operation->resultDesc;
    }
    FXTRACE(FXTraceLevelInfo, kTaskManagerCategory, "download result, resultCode:%@", code);
    if (code == "0") {
        // Without an output the sizes above are still 0, and storing them would wipe the progress
        // already recorded.
        if (task && hasOutput) {
            task->retryTimes = 0;
            task->currentSize = std::max<std::int64_t>(0, current - task->completeSize);
            task->completeSize = current;
            if (task->contentSize == 0) task->contentSize = total;
            FXTRACE(FXTraceLevelDebug, kTaskManagerCategory, "download file Progress, completeSize:%lld", task->completeSize);
        }
        if (node && node->isSuccess) {
            // The task may be null here; send then does nothing, and the queue still moves on to
            // the next one.
            send(task, KTransEventFinish);
            if (!m_dataManager->getWaitDownLoadTask()) {
                m_dataManager->callbackWithTypeObject("DONWLOAD_ALL_FINISH_NOTIFICATION", nullptr);
                FXTRACE(FXTraceLevelInfo, kTaskManagerCategory, "download all finish!");
            }
            runTransferTask();
        } else if (task) {
            if (node) task->fileUrl = node->url;
            send(task, KTransEventProgress);
        }
        return;
    }
    transferFailed(task, *operation, false);
}

// ----- Control -----

// The user's operations take turns with the reports and the starts too, and
// act on the queue's record as it is in their turn: a copy read earlier would,
// written back, undo what a report or a start has done since, and theirs would
// be undone in turn.
NDTransTaskManager::Task NDTransTaskManager::current(const Task& task) {
    if (!task) return nullptr;
    if (auto listed = m_dataManager->getTransTaskByTransID(task->transID)) return listed;
    // A finished record is no longer listed; only deleting it means anything.
    auto code = stateCodeOf(task);
    // Null for a task that has left the queue unfinished, so a late request for it has no effect.
    return code == KUploadFinish || code == KDownLoadFinish ? task : nullptr;
}

void NDTransTaskManager::startAllTaskForceStartFileType(std::int32_t kind, bool force, std::int32_t fileType) {
    FXTRACE(FXTraceLevelDebug, kTaskManagerCategory, "start all tasks, forceStart:%@, fileType:%@", force ? "YES" : "NO",
            std::to_string(fileType));
    takeTurn([&] {
        // A running task is put back to waiting first, so that the bulk start and the choice of
        // the first waiting task below see it along with the others.
        for (const auto& task : m_dataManager->getAllTransferList())
            if (isRunning(task)) send(task, KTransEventBegin);
        m_dataManager->startAllTasksForceStartFileType(kind, force, fileType);
        m_dataManager->callbackWithTypeObject(kTaskAdded, nullptr);
        if (auto first = m_dataManager->getWaitTask()) send(first, KTransEventRunning);
    });
}

void NDTransTaskManager::startTask(const Task& task) {
    if (!task) return;
    takeTurn([&] {
        // The record is looked up inside the turn. If the task is gone by then, the event is
        // ignored and the queue is still checked for work.
        send(current(task), KTransEventBegin);
        runTransferTask();
    });
}

void NDTransTaskManager::startTaskForce(const Task& task) {
    if (!task) return;
    takeTurn([&] {
        auto chosen = current(task);
        if (!chosen) return;
        auto running = m_dataManager->getRunningTask();
        // The chosen task is restarted below; a stop sent to it after this
        // turn would leave it waiting, with nothing left to run it.
        if (running && running->transID == chosen->transID) running = nullptr;
        if (running) {
            // Sent after this turn, to the running task as it is then.
            std::weak_ptr<NDTransTaskManager> weak = std::static_pointer_cast<NDTransTaskManager>(shared_from_this());
            // Only the ID and a weak pointer go along: the job may run after the manager is gone,
            // and it needs the record as it stands then. It has to wait for runLock_, so it cannot
            // cut into the present turn.
            platform::Dispatch::global().async([weak, id = running->transID] {
                auto manager = weak.lock();
                if (!manager) return;
                manager->takeTurn([&] { send(manager->m_dataManager->getTransTaskByTransID(id), KTransEventBegin); });
            });
        }
        // Both events go to the same copy, and send uses the state it holds at each call: the
        // first event readies the task for a start, the second starts it, past the one-task check
        // in runTransferTask.
        send(chosen, KTransEventBegin);
        send(chosen, KTransEventRunning);
    });
}

void NDTransTaskManager::startTaskForceStart(const Text& transID, bool force) {
    auto task = m_dataManager->getTransTaskByTransID(transID);
    if (force)
        startTaskForce(task);
    else
        startTask(task);
}

void NDTransTaskManager::userPauseAllTaskWithFileType(std::int32_t kind, std::int32_t fileType) {
    takeTurn([&] {
        for (const auto& task : m_dataManager->getAllTransferList()) {
            auto code = stateCodeOf(task);
            if (code == KUploadUserPaused || code == KDownLoadUserPaused) continue;
            if (fileType != 0 && task->contentType != fileType) continue;
            // Only running tasks need the event one by one; the data manager pauses the rest in
            // bulk below. A file type of 0 stands for all types.
            if (isRunning(task)) send(task, KTransEventUserPause);
        }
        m_dataManager->pauseAllTasksWithFileType(kind, fileType);
        m_dataManager->callbackWithTypeObject(kTaskAdded, nullptr);
        // Pausing one file type can leave waiting tasks of another, which may now have the free
        // place. After a pause of all types no such search is made.
        if (fileType != 0) runTransferTask();
    });
}

void NDTransTaskManager::userPauseTask(const Task& task) {
    if (!task) return;
    takeTurn([&] {
        send(current(task), KTransEventUserPause);
        runTransferTask();
    });
}

void NDTransTaskManager::pauseTask(const Text& transID) { userPauseTask(m_dataManager->getTransTaskByTransID(transID)); }

void NDTransTaskManager::delTransTaskRunOthers(const Task& task, bool runOthers) {
    takeTurn([&] {
        // A null task is allowed: nothing is cancelled, but the queue can still be set going.
        if (task) send(current(task), KTransEventUserCancel);
        if (runOthers) runTransferTask();
    });
}

void NDTransTaskManager::deleteTask(const std::vector<std::string>& transIDs) {
    takeTurn([&] {
        // No other task is started between the deletions, or the next one started could be one
        // that is about to be deleted.
        for (const auto& id : transIDs) delTransTaskRunOthers(m_dataManager->getTransTaskByTransID(id), false);
        runTransferTask();
    });
}

void NDTransTaskManager::batchDeleteTasks(const std::vector<std::string>& transIDs) {
    takeTurn([&] {
        for (const auto& id : transIDs) {
            auto task = m_dataManager->getTransTaskByTransID(id);
            // A running task gets the cancel event on its own before the records are removed in
            // bulk, because send needs the state object that the listed record holds.
            if (task && isRunning(task)) send(task, KTransEventUserCancel);
        }
        m_dataManager->cancelTasks(transIDs);
        runTransferTask();
    });
}

void NDTransTaskManager::deleteAllTasksWithFileType(std::int32_t kind, std::int32_t fileType) {
    takeTurn([&] {
        auto tasks = m_dataManager->getAllTransferList();
        if (fileType == 0) {
            for (const auto& task : tasks)
                if (isRunning(task)) send(task, KTransEventUserCancel);
            // The kind matters only in this branch. With a file type given, the choice goes by
            // content type alone.
            m_dataManager->cancelAllTasks(kind);
            return;
        }
        std::vector<std::string> ids;
        for (const auto& task : tasks)
            if (task->contentType == fileType && task->transID) ids.push_back(*task->transID);
        // A nested turn: held reports still wait for the outer one to end.
        batchDeleteTasks(ids);
    });
}

void NDTransTaskManager::updateBatchTask(const Text& transID) {
    takeTurn([&] {
        auto task = m_dataManager->getTransTaskByTransID(transID);
        if (!task) return;
        task->batchID = FXUtils::createUUID();
        // The new batch ID was set on a copy and counts only once written back. The queue is
        // reached through the task's weak pointer, so nothing is written if it no longer exists.
        if (auto queue = task->dataManager.lock()) queue->updateTranferTaskInfo(task);
    });
}

NDTransTaskManager::Nodes NDTransTaskManager::list(std::int32_t fileType) {
    Nodes nodes;
    // A file type of 0 lists every type. The nodes are built from copies, so changing one leaves
    // the queue as it is.
    for (const auto& task : m_dataManager->getAllTransferList())
        if (fileType == 0 || task->contentType == fileType) nodes.push_back(transNodeFromTaskInfo(task));
    return nodes;
}

// ----- Forwarded -----

void NDTransTaskManager::addDelegate(const std::shared_ptr<NDTransTaskDelegate>& d) { m_dataManager->addDelegate(d); }
void NDTransTaskManager::removeDelegate(const std::shared_ptr<NDTransTaskDelegate>& d) { m_dataManager->removeDelegate(d); }
void NDTransTaskManager::removeAllDelegates() { m_dataManager->removeAllDelegates(); }
void NDTransTaskManager::addBatchEventExtInfoExtInfo(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo) {
    m_dataManager->addBatchEventExtInfoExtInfo(batchID, extInfo);
}
std::int64_t NDTransTaskManager::getAllTransferTaskNum() { return m_dataManager->getAllTransferTaskNum(); }
std::int64_t NDTransTaskManager::getAllRunningOrWaitTaskNum() { return m_dataManager->getAllRunningOrWaitTaskNum(); }
std::int64_t NDTransTaskManager::getAllFinsihedTaskNum() { return m_dataManager->getAllFinsihedTaskNum(); }
void NDTransTaskManager::delAllFinishTask(std::int32_t kind) { m_dataManager->delAllFinishTask(kind); }
void NDTransTaskManager::getTransferStatusInfo(const std::shared_ptr<TransferStatusInfo>& status) {
    m_dataManager->getTransferStatusInfo(status);
}
void NDTransTaskManager::sortAllTransferTasks() { m_dataManager->sortAllTransferTasks(); }

// ----- Life cycle and hooks -----

void NDTransTaskManager::loadResource(std::int32_t kind) {
    m_dataManager->loadResource(kind);
    // Sent after the load, so that a listener asking for the list on this callback finds the
    // loaded tasks.
    m_dataManager->callbackWithTypeObject(kTaskAdded, nullptr);
}

void NDTransTaskManager::clearResource() {
    // The data manager exists only after init, so clearing earlier than that is allowed. The probe
    // timer is stopped as well; otherwise it could fire for a queue already cleared.
    if (m_dataManager) m_dataManager->clearResource();
    clearHangUpTimer();
}

void NDTransTaskManager::applicationDidLogin(const FXId&) { loadResource(0); }

void NDTransTaskManager::applicationDidLogout() {
    // The listeners go first, so that the clearing of the queue is no longer reported to them.
    removeAllDelegates();
    clearResource();
}

// This hook and the batch hook below do nothing here, so neither call affects the queue.
void NDTransTaskManager::requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>&, const Task&) {}

void NDTransTaskManager::batchOverExtInfoFinishTasks(const std::string&, const std::shared_ptr<FXObject>&,
                                                     const Tasks&) {}

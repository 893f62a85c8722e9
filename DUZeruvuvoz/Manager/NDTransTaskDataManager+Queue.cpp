// The queue control of the transfer queue: the bulk pause, start and cancel,
// the deletions, moving a finished task into the finished list with the end of
// its batch, the queue order, and what the queue asks of its listeners.
#include <algorithm>

#include "DUZeruvuvoz/Manager/NDBatchEventInfo.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDelegate.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Dispatch.h"

namespace {

constexpr const char* kTaskQueueCategory = "NDTransTaskDataManager";
constexpr const char* kPause = "TRANSFER_USERPAUSE_NOTIFICATION";
constexpr const char* kAutoPause = "TRANSFER_AUTOPAUSE_NOTIFICATION";
constexpr const char* kRunning = "TRANSFER_RUNNING_NOTIFICATION";
constexpr const char* kUploadFailed = "UPLOAD_FAILED_NOTIFICATION";
constexpr const char* kDownloadFailed = "DONWLOAD_FAILED_NOTIFICATION";

using Task = std::shared_ptr<TaskInfo>;

using ndtext::given;
using ndtransfer::stateCodeOf;
// A newly shot photo (6) runs as a file upload.
bool queuedIsUploadType(std::int32_t type) { return type == 0 || type == 4 || type == 6; }
using ndtransfer::isDownloadType;
void setState(const Task& task, std::int32_t code) { task->state = NDTransTaskState::getTransStateObj(code); }

// The database's half of a bulk change, run later off the caller's thread,
// in the database of the user whose queue changed: after a sign-out and the
// next user's sign-on it writes nothing.
void inBackground(std::function<void(NDDatabaseManager&)> job) {
    // The mark is taken here, on the caller's thread, before the job is queued. Taken inside the
    // job it could already be the next user's, and the check would pass for the wrong database.
    auto db = NDDatabaseManager::shareInstance();
    platform::Dispatch::global().async([job, db, mark = db->cacheDeletionMark()] {
        NDDatabaseManager::TenureHold held(mark);
        job(*db);
        if (held.refused()) FXTRACE(FXTraceLevelInfo, kTaskQueueCategory, "the queue's user signed out before its change was stored");
    });
}

// A task without a batchID matches no batch, since an empty optional equals no string. The order
// stays that of the given list.
std::vector<Task> finishedOfBatch(const std::vector<Task>& finished, const std::string& batchID) {
    std::vector<Task> out;
    for (const auto& task : finished)
        if (task->batchID == batchID) out.push_back(task);
    return out;
}

}  // namespace

// ----- Queue control -----

void NDTransTaskDataManager::pauseAllTasksWithFileType(std::int32_t kind, std::int32_t fileType) {
    // A user's pause overrides whatever state an upload or download is in, waiting, failed or
    // auto-paused alike, so wakeAutoPausedTasks does not pick these tasks up later. fileType 0
    // takes in every content type.
    std::lock_guard lock(transListLock_);
    for (const auto& task : transList) {
        if (fileType != 0 && task->contentType != fileType) continue;
        if (queuedIsUploadType(task->transferType))
            setState(task, KUploadUserPaused);
        else if (isDownloadType(task->transferType))
            setState(task, KDownLoadUserPaused);
        if (task->transID) transDic[*task->transID] = task;
    }
    inBackground([kind, fileType](NDDatabaseManager& db) {
        db.updateAllUnfinishedTasksToUserPausedWithFileType(kind, fileType);
    });
}

void NDTransTaskDataManager::autoPauseAllTasks() {
    std::lock_guard lock(transListLock_);
    for (const auto& task : transList) {
        // Only waiting, running and hung-up tasks are stopped. One the user paused or one that
        // failed keeps its state, so wakeAutoPausedTasks, which looks for the auto-paused codes
        // alone, does not start it.
        auto code = stateCodeOf(task);
        if (queuedIsUploadType(task->transferType) && (code == KUploadWait || code == KUploading || code == KUploadHangUp))
            setState(task, KUploadAutoPaused);
        else if (isDownloadType(task->transferType) &&
                 (code == KDownLoadWait || code == KDownLoading || code == KDownLoadHangUp))
            setState(task, KDownLoadAutoPaused);
        if (task->transID) transDic[*task->transID] = task;
    }
    inBackground([](NDDatabaseManager& db) { db.updateAllRunningTasksToAutoPaused(); });
}

void NDTransTaskDataManager::startAllTasksForceStartFileType(std::int32_t kind, bool force, std::int32_t fileType) {
    {
        std::lock_guard lock(transListLock_);
        // Tasks of the wanted type go to the front only when force is set. With A of type 1, B of
        // type 2 and C of type 1, a forced start of type 1 gives A, C, B; each part keeps its own
        // order. For fileType 0 everything matches and the order stays as it was.
        Tasks matched, others;
        for (const auto& task : transList) {
            if (fileType != 0 && task->contentType != fileType) {
                others.push_back(task);
                continue;
            }
            matched.push_back(task);
            if (queuedIsUploadType(task->transferType))
                setState(task, KUploadWait);
            else if (isDownloadType(task->transferType))
                setState(task, KDownLoadWait);
            if (task->transID) transDic[*task->transID] = task;
        }
        if (force && fileType != 0 && !matched.empty()) {
            matched.insert(matched.end(), others.begin(), others.end());
            transList = std::move(matched);
        }
    }
    inBackground([kind, fileType](NDDatabaseManager& db) { db.updateAllUnfinishedTasksToWaitWithFileType(kind, fileType); });
}

void NDTransTaskDataManager::startAllAutoPausedTasks(std::int32_t reachability) {
    if (isOnlyTransInWifi() && reachability == 2) {
        // On a copy, outside the list lock, as every event: the event writes it
        // back and tells the listeners. The host's own network changes stop
        // the queue in its turn instead (autoPauseAllTask).
        if (auto running = getRunningTask()) running->state->onEventWithTaskInfo(KTransEventNotReachable, running);
        // Comes after the running task has had its event: this call turns the running codes in the
        // list into auto-paused ones, after which no task there could be told by its code as the
        // running one.
        autoPauseAllTasks();
        callbackWithTypeObject("TRANSFER_ADD_NOTIFICATION", nullptr);
        return;
    }
    if (auto manager = host()) manager->restartHangUpTask();
    wakeAutoPausedTasks();
}

void NDTransTaskDataManager::wakeAutoPausedTasks() {
    {
        std::lock_guard lock(transListLock_);
        for (const auto& task : transList) {
            auto code = stateCodeOf(task);
            if (code == KUploadAutoPaused)
                setState(task, KUploadWait);
            else if (code == KDownLoadAutoPaused)
                setState(task, KDownLoadWait);
            if (task->transID) transDic[*task->transID] = task;
        }
    }
    inBackground([](NDDatabaseManager& db) { db.updateAllAutoPausedTasksToWait(); });
}

void NDTransTaskDataManager::cancelAllTasks(std::int32_t kind) {
    // Noted before the list is cleared, each ID once, as the tasks in the list are what tells
    // which batches lose members.
    std::vector<std::string> batchIDs;
    {
        std::lock_guard lock(transListLock_);
        for (const auto& task : transList) {
            if (given(task->transID)) transDic.erase(*task->transID);
            if (given(task->batchID) && std::find(batchIDs.begin(), batchIDs.end(), *task->batchID) == batchIDs.end())
                batchIDs.push_back(*task->batchID);
        }
        transList.clear();
    }
    callbackWithTypeObject("TRANSFER_ADD_NOTIFICATION", nullptr);
    auto db = NDDatabaseManager::shareInstance();
    if (!db->delAllUnFinishTask(kind)) FXTRACE(FXTraceLevelError, kTaskQueueCategory, "deleteAllTransferTask failed!");
    if (kind != 0) return;
    for (const auto& batchID : batchIDs) {
        // Read after the unfinished tasks are deleted, so what is left of a batch is what did
        // finish.
        auto finished = finishedOfBatch(db->queryAllFinishTransferTask(), batchID);
        std::shared_ptr<FXObject> extInfo;
        bool listed = false;
        {
            std::lock_guard lock(transListLock_);
            auto it = batchDic.find(batchID);
            // Taking the entry out under the lock means that of two callers just one finds it and
            // settles the batch. extInfo is copied first, because the erase destroys the entry.
            if (it != batchDic.end()) {
                listed = true;
                extInfo = it->second->extInfo;
                batchDic.erase(it);
            }
        }
        if (listed && !finished.empty()) settleBatch(batchID, extInfo, finished);
    }
}

// Takes one task out of the list and transDic and tells whether its batch is over by that. The
// caller holds transListLock_ and gives a valid index. by may be a newer record than the listed
// one, so type, ID and batch are read from by. batchID is left empty when no batch is concerned,
// and extInfo is handed on for types 4 and 5 alone.
bool NDTransTaskDataManager::removeListed(std::size_t index, const TaskInfo& by, std::string* batchID,
                                          std::shared_ptr<FXObject>* extInfo) {
    auto type = by.transferType;
    auto drop = [&] {
        if (by.transID) transDic.erase(*by.transID);
        transList.erase(transList.begin() + static_cast<std::ptrdiff_t>(index));
    };
    batchID->clear();
    if (type == 4 || type == 5) {
        bool over = false;
        if (given(by.batchID)) {
            *batchID = *by.batchID;
            // Asked before the task is dropped: the call is given the transID that is about to
            // leave. For types 0, 1 and 6 the order is the other way round, because
            // checkBatchTaskFinish gets the batch's ID alone and cannot be told that this task is
            // on its way out.
            over = batchOverWhenRemoveTransIDFromBatchExtInfo(by.transID.value_or(""), *batchID, extInfo);
        }
        drop();
        return over;
    }
    if (type == 0 || type == 1 || type == 6) {
        if (given(by.batchID)) *batchID = *by.batchID;
        drop();
        return !batchID->empty() && checkBatchTaskFinish(*batchID);
    }
    // Type 3 leaves without a batch check. A type not named in this function stays in the list.
    if (type == 3) drop();
    return false;
}

void NDTransTaskDataManager::settleBatch(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo,
                                         const Tasks& finished) {
    if (auto manager = host()) manager->batchOverExtInfoFinishTasks(batchID, extInfo, finished);
}

bool NDTransTaskDataManager::cancelTasks(const std::vector<std::string>& transIDs) {
    if (transIDs.empty()) {
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "transIDs can not be empty!");
        return false;
    }
    std::vector<std::string> rows;
    std::map<std::string, bool> over;
    std::map<std::string, std::shared_ptr<FXObject>> extInfos;
    {
        std::lock_guard lock(transListLock_);
        // Walks a copy, because removeListed erases from transList itself. The position is looked
        // up anew for each task: once B is removed from A, B, C, task C has moved from index 2 to
        // 1.
        Tasks snapshot = transList;
        for (const auto& task : snapshot) {
            if (!task->transID || std::find(transIDs.begin(), transIDs.end(), *task->transID) == transIDs.end())
                continue;
            auto type = task->transferType;
            if (type != 0 && type != 1 && type != 3 && type != 4 && type != 5 && type != 6) continue;
            auto at = std::find(transList.begin(), transList.end(), task);
            if (at == transList.end()) continue;
            // Types 4 and 5 are left out of the row deletion; moveTaskToFinishTaskByTransID
            // inserts their row on finishing, where it updates the row of the others.
            if (type != 4 && type != 5) rows.push_back(*task->transID);
            std::string batchID;
            std::shared_ptr<FXObject> extInfo;
            bool ended = removeListed(static_cast<std::size_t>(at - transList.begin()), *task, &batchID, &extInfo);
            if (batchID.empty()) continue;
            // The last removal of a batch decides. With two open tasks left in a batch and both
            // cancelled, the first gives false, the second true, and true is kept.
            over[batchID] = ended;
            if (extInfo) extInfos[batchID] = extInfo;
        }
    }
    callbackWithTypeObject("TRANSFER_ADD_NOTIFICATION", nullptr);
    auto db = NDDatabaseManager::shareInstance();
    if (!rows.empty() && !db->deleteTasksWithTransIDs(rows))
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "deleteTasksWithTransIDs failed!");
    auto finished = db->queryAllFinishTransferTask();
    for (const auto& entry : over) {
        if (!entry.second) continue;
        auto members = finishedOfBatch(finished, entry.first);
        // A batch whose tasks were all cancelled has no finished members and is passed over
        // without a report to the host.
        if (members.empty()) continue;
        auto ext = extInfos.find(entry.first);
        settleBatch(entry.first, ext == extInfos.end() ? nullptr : ext->second, members);
    }
    return true;
}

bool NDTransTaskDataManager::delTransTaskByTransID(const Text& transID) {
    if (!given(transID)) {
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "transID can not be empty!");
        return false;
    }
    bool found = false, ended = false;
    std::int32_t type = 0;
    std::string batchID;
    std::shared_ptr<FXObject> extInfo;
    {
        std::lock_guard lock(transListLock_);
        for (std::size_t i = 0; i < transList.size(); ++i) {
            if (transList[i]->transID != transID) continue;
            found = true;
            type = transList[i]->transferType;
            // Holds the task while removeListed erases it, as the erase may drop the last other
            // owner and by refers to the object.
            auto listed = transList[i];
            ended = removeListed(i, *listed, &batchID, &extInfo);
            break;
        }
    }
    auto db = NDDatabaseManager::shareInstance();
    // An ID not in the queue leaves the database alone and still counts as success.
    if (found && type != 4 && type != 5 && !db->deleteTransferTaskByTransID(transID)) {
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "deleteTransferTaskByTransID:%@ failed!", transID);
        return false;
    }
    if (ended) {
        auto members = finishedOfBatch(db->queryAllFinishTransferTask(), batchID);
        if (!members.empty()) settleBatch(batchID, extInfo, members);
    }
    return true;
}

// ----- Completion -----

bool NDTransTaskDataManager::moveTaskToFinishTask(const Task& task) {
    if (!task) {
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "taskInfo can not be nil!");
        return false;
    }
    return moveTaskToFinishTaskByTransID(task);
}

bool NDTransTaskDataManager::moveTaskToFinishTaskByTransID(const Task& task) {
    if (!task || !given(task->transID)) {
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "taskInfo and contentID can not be nil!");
        return false;
    }
    bool ended = false;
    std::string batchID;
    std::shared_ptr<FXObject> extInfo;
    {
        std::lock_guard lock(transListLock_);
        for (std::size_t i = 0; i < transList.size(); ++i) {
            if (transList[i]->transID != task->transID) continue;
            // The finishing record decides, being the newer one.
            ended = removeListed(i, *task, &batchID, &extInfo);
            break;
        }
    }
    // Works on a copy, so the caller's record keeps its state and end time. A given taskID makes
    // it a finished upload, otherwise a finished download; transferType is not asked.
    auto finished = task->copy();
    finished->state = NDTransTaskState::getTransStateObj(given(finished->taskID) ? KUploadFinish : KDownLoadFinish);
    finished->endTime = NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss");
    {
        // Taken after transListLock_ has been released; the two are not held together here, so no
        // locking order has to be kept. The newest task goes first.
        std::lock_guard lock(finishListLock_);
        finishList.insert(finishList.begin(), finished);
    }
    auto db = NDDatabaseManager::shareInstance();
    bool stored = finished->transferType == 4 || finished->transferType == 5 ? db->insertTransferTask(finished)
                                                                             : db->updateTransferTaskByTransID(finished);
    if (!stored) {
        FXTRACE(FXTraceLevelError, kTaskQueueCategory, "KDownLoadFinish:%@ failed!", finished->description());
        return false;
    }
    FXTRACE(FXTraceLevelDebug, kTaskQueueCategory, "KDownLoadFinish:%@ success!", finished->description());
    // Settled only after the store succeeded: the members come from the database, and without the
    // row just written the batch would be reported short of its last task.
    if (ended) {
        auto members = finishedOfBatch(db->queryAllFinishTransferTask(), batchID);
        if (!members.empty()) settleBatch(batchID, extInfo, members);
    }
    return true;
}

NDTransTaskDataManager::Tasks NDTransTaskDataManager::getAllFinishList() {
    std::lock_guard lock(finishListLock_);
    Tasks copies;
    for (const auto& task : finishList) copies.push_back(task->copy());
    return copies;
}

// ----- Queue order -----

void NDTransTaskDataManager::judgeNeedSortWithType(const Text& transID, const std::string& type) {
    // Auto-pause is passed on as pause and a failed download as a failed upload; the callee treats
    // each pair alike, so nothing is lost. Other types do nothing.
    if (type == kPause || type == kAutoPause)
        moveTaskForwardBackTaskStateRefresh(transID, kPause, true);
    else if (type == kUploadFailed || type == kDownloadFailed)
        moveTaskForwardBackTaskStateRefresh(transID, kUploadFailed, true);
    else if (type == kRunning)
        moveTaskForwardBackTaskStateRefresh(transID, kRunning, true);
}

void NDTransTaskDataManager::moveTaskForwardBackTaskStateRefresh(const Text& transID, const std::string& type,
                                                                 bool refresh) {
    auto config = NDUtils::getConfigInfo();
    // Running moves to the front, pause and failure to the back, each only when its switch in the
    // configuration is on. In A, B, C, D a started C gives C, A, B, D; a paused B gives A, C, D,
    // B. rotate shifts the tasks passed over by one place and keeps their order.
    bool toFront = type == kRunning;
    bool handled = (toFront && config->orlenta_TransTask_Order_Start) ||
                   ((type == kPause || type == kAutoPause) && config->orlenta_TransTask_Order_Pause) ||
                   ((type == kUploadFailed || type == kDownloadFailed) && config->orlenta_TransTask_Order_Fail);
    if (!handled) return;
    bool moved = false;
    {
        std::lock_guard lock(transListLock_);
        auto at = std::find_if(transList.begin(), transList.end(), [&](const Task& t) { return t->transID == transID; });
        if (at == transList.end()) {
            FXTRACE(FXTraceLevelError, kTaskQueueCategory, "no task of transID:%@ to move for %@", transID, type);
            return;
        }
        if (toFront && at != transList.begin()) {
            std::rotate(transList.begin(), at, at + 1);
            moved = true;
        } else if (!toFront && at + 1 != transList.end()) {
            std::rotate(at, at + 1, transList.end());
            moved = true;
        }
    }
    if (moved && refresh) eachDelegate([](NDTransTaskDelegate& d) { d.didTransTransCountChanged(false); });
}

void NDTransTaskDataManager::sortAllTransferTasks() {
    Tasks snapshot;
    {
        std::lock_guard lock(transListLock_);
        // The loop goes by this copy while transList is reordered. Each paused or failed task goes
        // to the back in turn, so they end up there in their earlier order: with both switches on,
        // paused P, waiting A, failed F, waiting B becomes A, F, B, P and then A, B, P, F.
        snapshot = transList;
    }
    for (const auto& task : snapshot) {
        std::string type;
        switch (stateCodeOf(task)) {
            case KUploading:
            case KDownLoading: type = "TRANSFER_PROGRESS_NOTIFICATION"; break;
            case KUploadUserPaused:
            case KDownLoadUserPaused: type = kPause; break;
            case KUploadAutoPaused:
            case KDownLoadAutoPaused: type = kAutoPause; break;
            case KUploadFailed: type = kUploadFailed; break;
            case KDownLoadFailed: type = kDownloadFailed; break;
            default: break;
        }
        // refresh is false so that the listeners are told once at the end, not once per task.
        moveTaskForwardBackTaskStateRefresh(task->transID, type, false);
    }
    eachDelegate([](NDTransTaskDelegate& d) { d.didTransTransCountChanged(false); });
}

void NDTransTaskDataManager::startNextTask() {
    if (auto manager = host()) manager->runTransferTask();
}

// ----- What the queue hands its listeners -----

void NDTransTaskDataManager::startTransRecord(const Task& task) {
    if (!task) return;
    std::map<std::string, std::string> record;
    record["ownerMSISDN"] = NDUtils::getConfigInfo()->strUserID.value_or("");
    // Uploads and downloads fill different keys: an upload's size goes under totalSize, a
    // download's under contentSize. Optional fields that are not set are left out, so a listener
    // must not count on them, while transID is there in each record, empty if need be.
    bool upload = queuedIsUploadType(task->transferType);
    auto size = std::to_string(task->contentSize);
    if (upload) {
        record["totalSize"] = size;
        if (task->parentCatalogID) record["parentCatalogID"] = *task->parentCatalogID;
    } else {
        record["contentSize"] = size;
        if (task->transferType != 3 && task->contentID) record["contentID"] = *task->contentID;
        if (task->fileLocalPath) record["savedPath"] = *task->fileLocalPath;
        if (given(task->sharePath)) record["path"] = *task->sharePath;
    }
    record["transID"] = task->transID.value_or("");
    eachDelegate([&](NDTransTaskDelegate& d) {
        if (d.respondsToStartTransRecordStatisticsInfo()) d.startTransRecordStatisticsInfo(upload, record);
    });
}

bool NDTransTaskDataManager::checkDownloadFinish(const std::shared_ptr<TransNode>& node) {
    FXReadLocker lock(m_delegatesLock);
    // The first listener that can answer decides and the later ones are not asked; with none the
    // answer is false. The read lock is held during the call, so a listener should not add or
    // remove delegates from in there.
    for (const auto& d : m_delegates)
        if (d->respondsToCheckDownloadTaskFinish()) return d->checkDownloadTaskFinish(node);
    return false;
}

bool NDTransTaskDataManager::shouldStartAllAutoPausedTasks() {
    FXReadLocker lock(m_delegatesLock);
    // With no listener to answer, starting is allowed, the opposite default to
    // checkDownloadFinish.
    for (const auto& d : m_delegates)
        if (d->respondsToShouldStartAllAutoPausedTasks()) return d->shouldStartAllAutoPausedTasks();
    return true;
}

/*
 * Keeps one transfer queue in memory: a list of unfinished tasks with an index by transID, a list
 * of finished ones, and the set of open task IDs for each batch. loadResource fills the lists from
 * the database, and later changes reach memory and the database through separate steps, so a
 * caller has to know which method touches which. Lookups hand out copies, so a change to a task
 * counts only once it comes back through updateTranferTaskInfo. Events enter through
 * callbackWithTypeObject and go on to the registered listeners. The unfinished list, the index and
 * the batches share transListLock_; the finished list, the listeners and the background token have
 * locks of their own.
 */
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"

#include <filesystem>

#include "DUZeruvuvoz/Manager/NDBatchEventInfo.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDelegate.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferStatusInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferTaskConversions.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTimerSuite.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Application.h"

namespace {

constexpr const char* kTaskDataCategory = "NDTransTaskDataManager";
constexpr const char* kAssetMarker = "assets-library://asset/";

using ndtext::given;
using ndtransfer::stateCodeOf;
// Two absent values do not match here, unlike with the optional's own ==. A task without a
// contentID is therefore never found by a contentID search.
bool equal(const std::optional<std::string>& field, const std::optional<std::string>& value) {
    return field && value && *field == *value;
}

// The rebased form of a file path: its folder through getRealPathByLocalPath, then its name.
std::string rebased(const std::string& path, std::string* oldFolder, std::string* newFolder) {
    // The file itself need not exist, since only its folder is looked up. Both folder forms go
    // back to the caller, which compares them to learn whether anything moved.
    std::filesystem::path p(path);
    *oldFolder = p.parent_path().string();
    *newFolder = NDTransTaskDataManager::getRealPathByLocalPath(*oldFolder);
    return *newFolder + "/" + p.filename().string();
}

// A newly shot photo (6) belongs to the file queue alone, so no two queues run one row.
bool loadedByKind(std::int32_t kind, std::int32_t type) {
    // Each line names the types that belong to one kind and turns them away from the others. Type
    // 3 with kind 0 passes the first two tests and fails the third, while type 4 with kind 1
    // passes all three and is loaded.
    if (kind != 0 && (type == 0 || type == 1 || type == 6)) return false;
    if (kind != 1 && (type == 4 || type == 5)) return false;
    if (kind != 2 && type == 3) return false;
    return true;
}

}  // namespace

NDTransTaskDataManager::NDTransTaskDataManager() : timerSuite(std::make_unique<FXTimerSuite>()) {
    // callbackWithTypeObject gives this method to the timer by selector rather than by direct
    // call.
    expose<&NDTransTaskDataManager::sendTransCountChanged>();
}

NDTransTaskDataManager::~NDTransTaskDataManager() {
    // A queue that goes while it holds background running time gives it back:
    // nobody else could end it.
    if (backgroundTask == platform::Application::BackgroundTaskInvalid) return;
    // The token is copied out because the block runs on the main queue after this object is gone,
    // so it must not capture this. No lock is taken, as no other owner is left and the weak
    // references held by pending blocks can no longer be locked.
    const auto held = backgroundTask;
    platform::Dispatch::main().async([held] { platform::Application::sharedApplication().endBackgroundTask(held); });
}

std::shared_ptr<NDTransTaskDataManager> NDTransTaskDataManager::initWithHost(
    const std::shared_ptr<NDTransTaskManager>& host) {
    std::shared_ptr<NDTransTaskDataManager> manager(new NDTransTaskDataManager());
    manager->m_host = host;
    return manager;
}

std::shared_ptr<NDTransTaskDataManager> NDTransTaskDataManager::self() {
    // Needs a shared_ptr that already owns the object, so it cannot be used in the constructor or
    // the destructor. initWithHost sets up that ownership.
    return std::static_pointer_cast<NDTransTaskDataManager>(shared_from_this());
}

std::string NDTransTaskDataManager::description() const {
    return FXFormat("NDTransTaskDataManager<%p>{isOnlyTransInWifi:%d, minQueueOrder:%lld, maxQueueOrder:%lld}",
                    static_cast<const void*>(this), m_isOnlyTransInWifi.load() ? 1 : 0, m_minQueueOrder.load(),
                    m_maxQueueOrder.load());
}

// ----- Lists and persistence -----

void NDTransTaskDataManager::loadResource(std::int32_t kind) {
    // The kind decides which rows this queue takes, for both the unfinished and the finished list.
    // The database is read before the lock is taken, so other threads wait only while the lists
    // are rebuilt.
    auto db = NDDatabaseManager::shareInstance();
    auto unfinished = db->queryAllUnFinishTransferTask();
    std::weak_ptr<NDTransTaskDataManager> weak = self();
    std::size_t listed = 0;
    {
        std::lock_guard lock(transListLock_);
        transList.clear();
        transDic.clear();
        bool pathsChanged = false;
        for (const auto& task : unfinished) {
            if (!loadedByKind(kind, task->transferType)) continue;
            // Asset library addresses are not file system paths, so splitting them into folder and
            // name would spoil them. They stay as stored.
            if (task->fileLocalPath && task->fileLocalPath->find(kAssetMarker) == std::string::npos) {
                std::string before, after;
                task->fileLocalPath = rebased(*task->fileLocalPath, &before, &after);
                // Compares folders, not whole paths, and is true for the first moved task only, so
                // the trace is written once per load however many tasks moved.
                if (before != after && !pathsChanged) {
                    FXTRACE(FXTraceLevelInfo, kTaskDataCategory, "app is covered,refresh transfer tasks path");
                    pathsChanged = true;
                }
            }
            if (given(task->localThumbUrl)) {
                std::string before, after;
                task->localThumbUrl = rebased(*task->localThumbUrl, &before, &after);
            }
            // The tasks get a weak reference back to this manager, so the lists and the manager do
            // not keep each other alive.
            task->dataManager = weak;
            // Nothing is being transferred right after a load, so whatever state was stored for
            // types 0, 6, 1 and 3 becomes auto-paused. An upload saved as running comes back as
            // KUploadAutoPaused. Types 4 and 5 keep their stored state.
            auto code = stateCodeOf(task);
            if ((task->transferType == 0 || task->transferType == 6) && code != KUploadAutoPaused)
                task->state = NDTransTaskState::getTransStateObj(KUploadAutoPaused);
            else if ((task->transferType == 1 || task->transferType == 3) && code != KDownLoadAutoPaused)
                task->state = NDTransTaskState::getTransStateObj(KDownLoadAutoPaused);
            transList.push_back(task);
            // A task without a transID stays in the list but cannot be reached through the index.
            if (task->transID) transDic[*task->transID] = task;
            if (given(task->batchID)) addTransIDToBatch(task->transID.value_or(""), *task->batchID);
            // The bounds only ever widen here. With bounds of 3 and 8, a task of order 10 moves
            // the upper one to 10 and leaves the lower one alone.
            if (task->queueOrder < m_minQueueOrder) m_minQueueOrder = task->queueOrder;
            if (task->queueOrder > m_maxQueueOrder) m_maxQueueOrder = task->queueOrder;
        }
        if (pathsChanged) {
            // The moved paths are written back on a global queue so that loading does not wait for
            // the database. The block holds only a weak reference and does nothing if the manager
            // has gone by then.
            platform::Dispatch::global().async([weak] {
                auto queue = weak.lock();
                if (!queue) return;
                Tasks snapshot;
                {
                    std::lock_guard inner(queue->transListLock_);
                    // Copies the list of pointers under the lock and lets the lock go before the
                    // database call, so a slow write does not block the queue.
                    snapshot = queue->transList;
                }
                NDDatabaseManager::shareInstance()->updateTransferTasks(snapshot);
            });
        }
        listed = transList.size();
    }
    FXTRACE(FXTraceLevelInfo, fxSelector<&NDTransTaskDataManager::loadResource>(), "read transfer task from database finish:%d", listed);
    auto finished = db->queryAllFinishTransferTask();
    // The block above has already released transListLock_, so the two list locks are never held
    // together here and need no fixed order between them.
    std::lock_guard lock(finishListLock_);
    finishList.clear();
    for (const auto& task : finished) {
        if (!loadedByKind(kind, task->transferType)) continue;
        task->dataManager = weak;
        finishList.push_back(task);
    }
}

// Empties memory only; the database rows stay and can be read again with loadResource.
void NDTransTaskDataManager::clearResource() {
    {
        std::lock_guard lock(transListLock_);
        transList.clear();
        transDic.clear();
        batchDic.clear();
    }
    std::lock_guard lock(finishListLock_);
    finishList.clear();
}

std::string NDTransTaskDataManager::getRealPathByLocalPath(const std::string& path) {
    // With the error code overload a failed check does not throw; it counts as a path that does
    // not exist, and the search below goes on.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    // The app's container folder can change between installs, so a stored absolute path may point
    // to an old one. The part from the first marker on is kept and put under the current root:
    // with a root of /var/B, /var/A/Documents/in becomes /var/B/Documents/in. Documents is tried
    // before the bundle names, and a path with no marker comes back unchanged.
    auto at = path.find("Documents");
    if (at == std::string::npos) at = path.find("nimbra_iPhone.app");
    if (at == std::string::npos) at = path.find("nimbra_iPad.app");
    if (at == std::string::npos) return path;
    return platform::Files::sandboxRoot().string() + "/" + path.substr(at);
}

NDTransTaskDataManager::Tasks NDTransTaskDataManager::getAllTransferList() {
    std::lock_guard lock(transListLock_);
    Tasks copies;
    copies.reserve(transList.size());
    // Each task is copied under the lock, so the caller can go through the result without holding
    // it.
    for (const auto& task : transList) copies.push_back(task->copy());
    return copies;
}

bool NDTransTaskDataManager::addTransTask(const Task& task) {
    if (!task) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "taskInfo can not be nil!");
        return false;
    }
    // The new ID is written into the caller's object before the copy is made, so the caller can
    // use it to find the task later. An ID that is already set is kept.
    if (!given(task->transID)) task->transID = FXUtils::createUUID();
    task->queueOrder = m_maxQueueOrder;
    // The list and the index share this one copy, so later changes to the caller's object do not
    // reach the queue. The database is not written here; addTransTasksDB or addBatchTransTasks
    // does that.
    auto copy = task->copy();
    copy->dataManager = self();
    std::lock_guard lock(transListLock_);
    transList.push_back(copy);
    transDic[*copy->transID] = copy;
    if (given(copy->batchID)) addTransIDToBatch(*copy->transID, *copy->batchID);
    return true;
}

bool NDTransTaskDataManager::addBatchTransTasks(const Tasks& tasks) {
    // Passes the tasks to the database only. The lists in memory stay as they are, so the tasks
    // must also go through addTransTask to become part of the queue.
    if (NDDatabaseManager::shareInstance()->insertTransferTasks(tasks)) return true;
    FXTRACE(FXTraceLevelError, kTaskDataCategory, "insert batch transfer tasks failed");
    return false;
}

void NDTransTaskDataManager::addTransTasksDB() {
    Tasks snapshot;
    {
        std::lock_guard lock(transListLock_);
        // Takes the pointers under the lock and inserts after releasing it. The snapshot covers
        // the whole unfinished list, not just the tasks added last.
        snapshot = transList;
    }
    addBatchTransTasks(snapshot);
}

bool NDTransTaskDataManager::updateTranferTaskInfo(const Task& task) {
    if (!task) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "taskInfo can not be nil!");
        return false;
    }
    auto copy = task->copy();
    // A task without an ID cannot match a listed one, so it is added as new. The ID is then
    // created on the local copy, and this path ends without a database write.
    if (!given(task->transID)) {
        addTransTask(copy);
        return true;
    }
    {
        std::lock_guard lock(transListLock_);
        for (auto& listed : transList) {
            if (equal(listed->transID, copy->transID)) {
                // The list entry and the index entry are replaced together under one lock.
                // Replacing only one would let a lookup by transID and a search through the list
                // return different states of the same task.
                listed = copy;
                transDic[*copy->transID] = copy;
                break;
            }
        }
    }
    // Types 4 and 5 are updated in memory only. For the other types the database is updated even
    // when no listed task had this ID, and its result is what the caller gets.
    if (copy->transferType == 4 || copy->transferType == 5) return true;
    return NDDatabaseManager::shareInstance()->updateTransferTaskByTransID(copy);
}

bool NDTransTaskDataManager::delTranferTaskInfo(const Task& task) {
    if (!task) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "taskInfo can not be nil!");
        return false;
    }
    return delTransTaskByTransID(task->transID);
}

bool NDTransTaskDataManager::delFinishTaskInfo(const Task& task) {
    if (!task) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "taskInfo can not be nil!");
        return false;
    }
    {
        std::lock_guard lock(finishListLock_);
        std::erase_if(finishList, [&](const Task& t) { return t->transID == task->transID; });
    }
    // Runs after the list lock is released. The return value says only that a task was given, not
    // how the database call went.
    NDDatabaseManager::shareInstance()->deleteTransferTaskByTransID(task->transID);
    return true;
}

void NDTransTaskDataManager::delAllFinishTask(std::int32_t kind) {
    {
        std::lock_guard lock(finishListLock_);
        // The list in memory is emptied whatever the kind; the kind is only passed on to the
        // database. A failed delete is logged and does not bring the entries back.
        finishList.clear();
    }
    if (!NDDatabaseManager::shareInstance()->delAllFinishTask(kind))
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "delAllFinishTask failed!");
}

// ----- Queries -----

template <class Match>
NDTransTaskDataManager::Task NDTransTaskDataManager::firstCopy(Match&& match) {
    // The match runs while transListLock_ is held, so it should do no more than read the task it
    // is given. When several tasks fit, the one nearest the front of the list wins, whatever its
    // queueOrder. Null means that nothing fitted.
    std::lock_guard lock(transListLock_);
    for (const auto& task : transList)
        if (match(*task)) return task->copy();
    return nullptr;
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getTransTaskByContentID(const Text& contentID) {
    if (!given(contentID)) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "contentID can not be empty!");
        return nullptr;
    }
    return firstCopy([&](const TaskInfo& t) { return equal(t.contentID, contentID); });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getTransTaskByTaskIDContentNameLocalPath(
    const Text& taskID, const Text& contentName, const Text& localPath) {
    // All three values must be given, because an absent one could never match and the search would
    // be pointless.
    if (!given(taskID) || !given(contentName) || !given(localPath)) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "taskID, contentName or localPath can not be empty!");
        return nullptr;
    }
    return firstCopy([&](const TaskInfo& t) {
        return equal(t.taskID, taskID) && equal(t.contentName, contentName) && equal(t.fileLocalPath, localPath);
    });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getTransTaskByContentNameLocalPath(const Text& contentName,
                                                                                        const Text& localPath) {
    if (!given(contentName) || !given(localPath)) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "contentName or localPath can not be empty!");
        return nullptr;
    }
    return firstCopy(
        [&](const TaskInfo& t) { return equal(t.contentName, contentName) && equal(t.fileLocalPath, localPath); });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getTransTaskByLocalPathUrl(const Text& localPath, const Text& url) {
    if (!given(localPath) || !given(url)) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "localPath or url can not be empty!");
        return nullptr;
    }
    return firstCopy([&](const TaskInfo& t) { return equal(t.fileLocalPath, localPath) && equal(t.fileUrl, url); });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getTransTaskByTransID(const Text& transID) {
    if (!given(transID)) return nullptr;
    // Uses the index instead of walking the list, under the same lock, since both are changed
    // together.
    std::lock_guard lock(transListLock_);
    auto it = transDic.find(*transID);
    return it == transDic.end() ? nullptr : it->second->copy();
}

bool NDTransTaskDataManager::haveMultiTasksWithSameLocalPath(const std::string& path) {
    if (path.empty()) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "localPath can not be empty!");
        return false;
    }
    std::lock_guard lock(transListLock_);
    int found = 0;
    for (const auto& task : transList)
        if (task->fileLocalPath == path && ++found == 2) return true;
    return false;
}

std::int64_t NDTransTaskDataManager::getAllTransferTaskNum() {
    std::lock_guard lock(transListLock_);
    return static_cast<std::int64_t>(transList.size());
}

// Paused, failed and finished tasks do not count. checkEndBackgroundTask relies on this number to
// tell whether background time is still needed.
std::int64_t NDTransTaskDataManager::getAllRunningOrWaitTaskNum() {
    std::lock_guard lock(transListLock_);
    return std::count_if(transList.begin(), transList.end(), [](const Task& t) { return isTaskWaitOrRunning(t); });
}

std::int64_t NDTransTaskDataManager::getAllFinsihedTaskNum() {
    std::lock_guard lock(finishListLock_);
    return static_cast<std::int64_t>(finishList.size());
}

std::int64_t NDTransTaskDataManager::getRunningTaskNum() {
    std::lock_guard lock(transListLock_);
    return std::count_if(transList.begin(), transList.end(), [](const Task& t) {
        auto code = stateCodeOf(t);
        return code == KUploading || code == KDownLoading;
    });
}

bool NDTransTaskDataManager::isTaskWaitOrRunning(const Task& task) {
    auto code = stateCodeOf(task);
    return code == KUploadWait || code == KUploading || code == KDownLoadWait || code == KDownLoading;
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getWaitTask() {
    // Uploads and downloads compete equally here: the first waiting task in list order is
    // returned, whichever direction it goes. The two methods below pick one direction.
    return firstCopy([](const TaskInfo& t) {
        auto code = t.state ? t.state->getState() : -1;
        return code == KUploadWait || code == KDownLoadWait;
    });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getWaitUploadTask() {
    return firstCopy([](const TaskInfo& t) { return t.state && t.state->getState() == KUploadWait; });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getWaitDownLoadTask() {
    return firstCopy([](const TaskInfo& t) { return t.state && t.state->getState() == KDownLoadWait; });
}

NDTransTaskDataManager::Task NDTransTaskDataManager::getRunningTask() {
    return firstCopy([](const TaskInfo& t) {
        auto code = t.state ? t.state->getState() : -1;
        return code == KUploading || code == KDownLoading;
    });
}

void NDTransTaskDataManager::getTransferStatusInfo(const std::shared_ptr<TransferStatusInfo>& status) {
    if (!status) {
        FXTRACE(FXTraceLevelError, kTaskDataCategory, "transferStatus can not be nil!");
        return;
    }
    {
        // Counts are added to what the object already holds, so start with a zeroed one unless
        // sums over several queues are wanted. Waiting, running and finished tasks enter the
        // totals; failed and auto-paused ones share the failed counter and stay out. Two waiting
        // uploads, one running, one failed and one finished give a total of 4, with 1 running, 1
        // failed and 1 finished.
        std::lock_guard lock(transListLock_);
        for (const auto& task : transList) {
            switch (stateCodeOf(task)) {
                case KUploadWait: ++status->iTotalUploadNum; break;
                case KUploading:
                    ++status->iUploadingNum;
                    ++status->iTotalUploadNum;
                    break;
                case KUploadFailed:
                case KUploadAutoPaused: ++status->iUploadFailedNum; break;
                case KDownLoadWait: ++status->iTotalDownloadNum; break;
                case KDownLoading:
                    ++status->iDownloadingNum;
                    ++status->iTotalDownloadNum;
                    break;
                case KDownLoadFailed:
                case KDownLoadAutoPaused: ++status->iDownloadFailedNum; break;
                default: break;
            }
        }
    }
    // The finished list is read under its own lock after the first is released, so the counts are
    // not one single snapshot of both lists.
    std::lock_guard lock(finishListLock_);
    for (const auto& task : finishList) {
        auto code = stateCodeOf(task);
        if (code == KUploadFinish) {
            ++status->iUploadFinishedNum;
            ++status->iTotalUploadNum;
        } else if (code == KDownLoadFinish) {
            ++status->iDownloadFinishedNum;
            ++status->iTotalDownloadNum;
        }
    }
}

// ----- Batches -----

void NDTransTaskDataManager::addTransIDToBatch(const std::string& transID, const std::string& batchID) {
    // Takes no lock, so the caller must hold transListLock_, as loadResource and addTransTask do.
    // The first ID of a batch creates its entry.
    auto& batch = batchDic[batchID];
    if (!batch) batch = std::make_shared<NDBatchEventInfo>();
    batch->transIDs.insert(transID);
}

void NDTransTaskDataManager::addBatchEventExtInfoExtInfo(const std::string& batchID,
                                                         const std::shared_ptr<FXObject>& extInfo) {
    std::lock_guard lock(transListLock_);
    auto it = batchDic.find(batchID);
    // The extra info is dropped when the batch is unknown, so at least one task with this batchID
    // has to be added first.
    if (it != batchDic.end()) it->second->extInfo = extInfo;
}

bool NDTransTaskDataManager::checkBatchTaskFinish(const std::string& batchID) {
    std::lock_guard lock(transListLock_);
    // Asks the unfinished list, not batchDic, so a batch that never existed also counts as
    // finished.
    for (const auto& task : transList)
        if (task->batchID == batchID) return false;
    return true;
}

bool NDTransTaskDataManager::batchOverWhenRemoveTransIDFromBatchExtInfo(const std::string& transID,
                                                                        const std::string& batchID,
                                                                        std::shared_ptr<FXObject>* extInfo) {
    // Takes no lock although batchDic belongs to transListLock_, so the caller must hold it. For a
    // batch of A and B, removing A returns false; removing B empties it, hands over the extra
    // info, deletes the entry and returns true. A further call finds no entry and returns false,
    // so the end of a batch is reported once.
    auto it = batchDic.find(batchID);
    if (it == batchDic.end()) return false;
    it->second->transIDs.erase(transID);
    if (!it->second->transIDs.empty()) return false;
    if (extInfo) *extInfo = it->second->extInfo;
    batchDic.erase(it);
    return true;
}

// ----- Listeners -----

void NDTransTaskDataManager::eachDelegate(const std::function<void(NDTransTaskDelegate&)>& f) {
    // The read lock is held during the callbacks. A listener must therefore not add or remove
    // listeners from inside one, since that needs the write lock on the same object.
    FXReadLocker lock(m_delegatesLock);
    for (const auto& delegate : m_delegates) f(*delegate);
}

void NDTransTaskDataManager::addDelegate(const Delegate& delegate) {
    // Null is refused here because eachDelegate dereferences every entry without a check.
    if (!delegate) return;
    FXWriteLocker lock(m_delegatesLock);
    m_delegates.insert(delegate);
}

void NDTransTaskDataManager::removeDelegate(const Delegate& delegate) {
    FXWriteLocker lock(m_delegatesLock);
    m_delegates.erase(delegate);
}

void NDTransTaskDataManager::removeAllDelegates() {
    FXWriteLocker lock(m_delegatesLock);
    m_delegates.clear();
}

void NDTransTaskDataManager::sendTransCountChanged() {
    eachDelegate([](NDTransTaskDelegate& d) { d.didTransTransCountChanged(true); });
}

void NDTransTaskDataManager::callbackWithTypeObject(const std::string& type, const Task& task) {
    // Types are compared as exact strings, so senders must use these spellings to the letter,
    // including the ones that end in NOTIFICATIO. A type that is neither listed here nor handled
    // by the branches below reaches no listener.
    static const std::set<std::string> statusTypes{
        "TRANSFER_ADD_NOTIFICATION",      "TRANSFER_WAIT_NOTIFICATION",   "TRANSFER_USERPAUSE_NOTIFICATION",
        "TRANSFER_AUTOPAUSE_NOTIFICATION", "UPLOAD_FINISH_NOTIFICATIO",   "UPLOAD_FAILED_NOTIFICATION",
        "UPLOAD_HANGUP_NOTIFICATION",     "DONWLOAD_FINISH_NOTIFICATIO",  "DONWLOAD_FAILED_NOTIFICATION",
        "TRANSFER_RUNNING_NOTIFICATION",  "DONWLOAD_HANGUP_NOTIFICATION"};
    auto node = transNodeFromTaskInfo(task);
    std::string transID = task ? task->transID.value_or("") : std::string();
    auto endStatistics = [&] {
        eachDelegate([&](NDTransTaskDelegate& d) {
            // This callback is optional for a listener, so each one is asked first. Without a task
            // the ID passed on is empty.
            if (d.respondsToEndTransRecordStatistics()) d.endTransRecordStatistics(transID);
        });
    };
    if (statusTypes.count(type)) {
        // For an added task, listeners hear of the new count before they get the status change of
        // that task.
        if (type == "TRANSFER_ADD_NOTIFICATION") sendTransCountChanged();
        auto transferType = task ? task->transferType : 0;
        // Types 4 and 5 skip the sorting check but still get the status callback below.
        if (transferType == 0 || transferType == 1 || transferType == 3 || transferType == 6)
            judgeNeedSortWithType(node->transID, type);
        eachDelegate([&](NDTransTaskDelegate& d) { d.didTaskStatusChanged(node); });
        // A finish ends the statistics first and announces the count afterwards, so listeners can
        // close the record before they refresh their lists.
        if (type == "UPLOAD_FINISH_NOTIFICATIO" || type == "DONWLOAD_FINISH_NOTIFICATIO") {
            endStatistics();
            auto file = node->file;
            if (file && (file->isSecondUpload || file->isSecondDownload))
                timerSuite->scheduleTimerWithTimeIntervalWithTargetWithSelectorWithUserInfoWithRepeats(
                    0.1, shared_from_this(), fxSelector<&NDTransTaskDataManager::sendTransCountChanged>(), FXId{}, false);
            else
                sendTransCountChanged();
        }
    } else if (type == "TRANSFER_PROGRESS_NOTIFICATION") {
        eachDelegate([&](NDTransTaskDelegate& d) { d.didTaskProgressChanged(node); });
    } else if (type == "TRANSFER_CANCCEL_NOTIFICATION") {
        endStatistics();
        sendTransCountChanged();
    }
}

// ----- Background running time -----

// The application object belongs to the main thread, so the begin and the end
// both run there; the lock orders them against the flag readers.
void NDTransTaskDataManager::enableBackgroundTask() {
    std::weak_ptr<NDTransTaskDataManager> weak = self();
    // The work is posted, so the method returns before the token exists, and holdsBackgroundTask
    // may still say false right after this call.
    platform::Dispatch::main().async([weak] {
        auto queue = weak.lock();
        if (!queue) return;
        std::lock_guard lock(queue->backgroundTaskLock);
        // At most one token is held at a time. Beginning a second would overwrite the first, which
        // could then no longer be ended.
        if (queue->backgroundTask != platform::Application::BackgroundTaskInvalid) return;
        queue->backgroundTask = platform::Application::sharedApplication().beginBackgroundTaskWithExpirationHandler([weak] {
            // The handler posts the end instead of calling it directly, so it does not try to take
            // backgroundTaskLock while the begin above may still hold it.
            platform::Dispatch::main().async([weak] {
                if (auto q = weak.lock()) q->endBackgroundTask();
            });
        });
    });
}

void NDTransTaskDataManager::endBackgroundTask() {
    std::lock_guard lock(backgroundTaskLock);
    // Both the expiration handler and the delayed check can get here for the same token. Whichever
    // comes second finds it already reset and does nothing, so no token is ended twice.
    if (backgroundTask == platform::Application::BackgroundTaskInvalid) return;
    platform::Application::sharedApplication().endBackgroundTask(backgroundTask);
    backgroundTask = platform::Application::BackgroundTaskInvalid;
}

void NDTransTaskDataManager::checkEndBackgroundTask() {
    if (getAllRunningOrWaitTaskNum() != 0) return;
    std::weak_ptr<NDTransTaskDataManager> weak = self();
    // The end is delayed by one second and holds only a weak reference. If the manager goes before
    // then, its destructor gives the token back.
    platform::Dispatch::main().after(std::chrono::seconds(1), [weak] {
        if (auto queue = weak.lock()) queue->endBackgroundTask();
    });
}

bool NDTransTaskDataManager::holdsBackgroundTask() {
    std::lock_guard lock(backgroundTaskLock);
    return backgroundTask != platform::Application::BackgroundTaskInvalid;
}

unsigned long NDTransTaskDataManager::heldBackgroundTask() {
    std::lock_guard lock(backgroundTaskLock);
    // Returns BackgroundTaskInvalid when nothing is held, so compare with that before using the
    // value.
    return backgroundTask;
}

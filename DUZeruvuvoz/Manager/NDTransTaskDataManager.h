#pragma once
// The tasks of one transfer queue: the unfinished ones in queue order and the
// finished ones newest first, mirrored in the user's database; the open
// batches, the listeners and the fan-out of every change to them, the
// background running time while transfers run, and the bulk start, pause,
// cancel and reorder of the queue. Queries hand out copies; changes come back
// through updateTranferTaskInfo.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXReadWriteLock.h"

class FXTimerSuite;
class NDBatchEventInfo;
class NDTransTaskDelegate;
class NDTransTaskManager;
class TaskInfo;
class TransNode;
class TransferStatusInfo;

class NDTransTaskDataManager : public FXObject {
public:
    using Task = std::shared_ptr<TaskInfo>;
    using Tasks = std::vector<Task>;
    using Text = std::optional<std::string>;
    using Delegate = std::shared_ptr<NDTransTaskDelegate>;

    // The queue of a task manager, which it keeps without owning.
    static std::shared_ptr<NDTransTaskDataManager> initWithHost(const std::shared_ptr<NDTransTaskManager>& host);
    ~NDTransTaskDataManager() override;

    // ----- Lists and persistence -----
    // Kind 0 file transfers, 1 backup and restore, 2 downloads from a URL.
    virtual void loadResource(std::int32_t kind);
    virtual void clearResource();
    // A path under a container that moved, rebased onto the current home.
    static std::string getRealPathByLocalPath(const std::string& path);
    Tasks getAllTransferList();
    // Memory only; a task without a transfer ID gets one (in the caller's record too).
    virtual bool addTransTask(const Task& task);
    virtual bool addBatchTransTasks(const Tasks& tasks);
    void addTransTasksDB();
    // Replaces the listed task of the same transfer ID and writes its row.
    virtual bool updateTranferTaskInfo(const Task& task);
    virtual bool delTranferTaskInfo(const Task& task);
    virtual bool delFinishTaskInfo(const Task& task);
    void delAllFinishTask(std::int32_t kind);
    void changeTransferOnlyOnWifi(bool only) { m_isOnlyTransInWifi = only; }
    virtual bool isOnlyTransInWifi() { return m_isOnlyTransInWifi; }
    virtual std::shared_ptr<NDTransTaskManager> host() { return m_host.lock(); }
    void setHost(const std::shared_ptr<NDTransTaskManager>& host) { m_host = host; }
    std::int64_t minQueueOrder() const { return m_minQueueOrder; }
    std::int64_t maxQueueOrder() const { return m_maxQueueOrder; }

    // ----- Queries (copies of unfinished tasks) -----
    Task getTransTaskByContentID(const Text& contentID);
    Task getTransTaskByTaskIDContentNameLocalPath(const Text& taskID, const Text& contentName, const Text& localPath);
    Task getTransTaskByContentNameLocalPath(const Text& contentName, const Text& localPath);
    Task getTransTaskByLocalPathUrl(const Text& localPath, const Text& url);
    Task getTransTaskByTransID(const Text& transID);
    virtual bool haveMultiTasksWithSameLocalPath(const std::string& path);
    std::int64_t getAllTransferTaskNum();
    std::int64_t getAllRunningOrWaitTaskNum();
    std::int64_t getAllFinsihedTaskNum();
    std::int64_t getRunningTaskNum();
    static bool isTaskWaitOrRunning(const Task& task);
    Task getWaitTask();
    Task getWaitUploadTask();
    Task getWaitDownLoadTask();
    Task getRunningTask();
    // Adds to the counters of the record.
    void getTransferStatusInfo(const std::shared_ptr<TransferStatusInfo>& status);

    // ----- Batches, listeners, background running time -----
    // The caller holds the list lock.
    void addTransIDToBatch(const std::string& transID, const std::string& batchID);
    void addBatchEventExtInfoExtInfo(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo);
    // YES when no unfinished task belongs to the batch.
    bool checkBatchTaskFinish(const std::string& batchID);
    // The caller holds the list lock. YES when that was the batch's last task;
    // the batch is then gone and its extra information handed out.
    bool batchOverWhenRemoveTransIDFromBatchExtInfo(const std::string& transID, const std::string& batchID,
                                                    std::shared_ptr<FXObject>* extInfo);
    void addDelegate(const Delegate& delegate);
    void removeDelegate(const Delegate& delegate);
    void removeAllDelegates();
    void sendTransCountChanged();
    virtual void callbackWithTypeObject(const std::string& type, const Task& task);
    virtual void enableBackgroundTask();
    void endBackgroundTask();
    virtual void checkEndBackgroundTask();
    bool holdsBackgroundTask();
    // The application's task it holds (BackgroundTaskInvalid when none).
    unsigned long heldBackgroundTask();

    // ----- Queue control -----
    void pauseAllTasksWithFileType(std::int32_t kind, std::int32_t fileType);
    void autoPauseAllTasks();
    void startAllTasksForceStartFileType(std::int32_t kind, bool force, std::int32_t fileType);
    void startAllAutoPausedTasks(std::int32_t reachability);
    // The ordinary case's last step alone: every automatically paused task back to waiting.
    void wakeAutoPausedTasks();
    void cancelAllTasks(std::int32_t kind);
    bool cancelTasks(const std::vector<std::string>& transIDs);
    bool delTransTaskByTransID(const Text& transID);

    // ----- Completion, order, transfer records -----
    virtual bool moveTaskToFinishTask(const Task& task);
    bool moveTaskToFinishTaskByTransID(const Task& task);
    Tasks getAllFinishList();
    void judgeNeedSortWithType(const Text& transID, const std::string& type);
    void moveTaskForwardBackTaskStateRefresh(const Text& transID, const std::string& type, bool refresh);
    void sortAllTransferTasks();
    virtual void startNextTask();
    virtual void startTransRecord(const Task& task);
    virtual bool checkDownloadFinish(const std::shared_ptr<TransNode>& node);
    bool shouldStartAllAutoPausedTasks();

    std::string description() const override;

protected:
    NDTransTaskDataManager();

private:
    std::shared_ptr<NDTransTaskDataManager> self();
    // The delegates at this moment, read under the delegate lock.
    void eachDelegate(const std::function<void(NDTransTaskDelegate&)>& f);
    // Takes the listed task at the index out as the record `by` (its type, batch and
    // transfer ID) asks; tasks of other types stay. The caller holds the list lock.
    // Answers whether the batch is over, with its ID and extra information.
    bool removeListed(std::size_t index, const TaskInfo& by, std::string* batchID, std::shared_ptr<FXObject>* extInfo);
    void settleBatch(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo, const Tasks& finished);
    template <class Match>
    Task firstCopy(Match&& match);

    std::recursive_mutex transListLock_;
    Tasks transList;
    std::unordered_map<std::string, Task> transDic;
    std::map<std::string, std::shared_ptr<NDBatchEventInfo>> batchDic;
    std::recursive_mutex finishListLock_;
    Tasks finishList;
    std::atomic<bool> m_isOnlyTransInWifi{false};
    FXReadWriteLock m_delegatesLock;
    std::set<Delegate> m_delegates;
    std::weak_ptr<NDTransTaskManager> m_host;
    std::atomic<std::int64_t> m_minQueueOrder{0};
    std::atomic<std::int64_t> m_maxQueueOrder{0};
    std::unique_ptr<FXTimerSuite> timerSuite;
    std::mutex backgroundTaskLock;
    unsigned long backgroundTask = 0;
};

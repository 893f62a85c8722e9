#pragma once
// The front of a persistent transfer queue. It owns the queue's data manager
// and is its host; it runs at most one task at a time by sending the first
// waiting task the running event, turns every result of the transfers the
// states start (its member transferCallBack) into progress, finish,
// failed or hang-up events, and follows the network: reachability changes, the
// Wi-Fi-only switch, stability reports and the hang-up probes.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FXSchedule/X/Manager/FXManagerBase.h"

class AddTaskInput;
class FXDictionary;
class NDManagerOperation;
class NDRequestBase;
class NDTransTaskDataManager;
class NDTransTaskDelegate;
class TaskInfo;
class TransNode;
class TransferStatusInfo;

inline constexpr const char* kNotificationTransferNetworkTimeout = "NOTIFICATION_TRANSFER_NETWORK_TIMEOUT";

class NDTransTaskManager : public FXManagerBase {
public:
    using Task = std::shared_ptr<TaskInfo>;
    using Tasks = std::vector<Task>;
    using Nodes = std::vector<std::shared_ptr<TransNode>>;
    using Text = std::optional<std::string>;

    // A manager with its queue, following the network monitor's reports.
    static std::shared_ptr<NDTransTaskManager> create();
    ~NDTransTaskManager() override;

    std::shared_ptr<NDTransTaskDataManager> dataManager() const { return m_dataManager; }

    // ----- Adding -----
    void addTransferTask(const Task& task);
    bool addUploadTask(const Task& task);
    bool addDownloadTask(const Task& task);
    // Queues and stores the tasks as one batch; the caller runs the queue.
    void addBatchTransferTasks(const Tasks& tasks);
    Nodes addTasks(const std::vector<std::shared_ptr<AddTaskInput>>& inputs);

    // ----- Running and results -----
    virtual void runTransferTask();
    // One callback dictionary of a transfer this queue started.
    virtual void transferCallBack(const FXId& result);
    void processPutFile(const std::shared_ptr<FXDictionary>& result);
    void processGetFile(const std::shared_ptr<FXDictionary>& result);

    // ----- Control -----
    void startAllTaskForceStartFileType(std::int32_t kind, bool force, std::int32_t fileType);
    void startTask(const Task& task);
    void startTaskForce(const Task& task);
    void startTaskForceStart(const Text& transID, bool force);
    void userPauseAllTaskWithFileType(std::int32_t kind, std::int32_t fileType);
    void userPauseTask(const Task& task);
    void pauseTask(const Text& transID);
    void delTransTaskRunOthers(const Task& task, bool runOthers);
    void deleteTask(const std::vector<std::string>& transIDs);
    void batchDeleteTasks(const std::vector<std::string>& transIDs);
    void deleteAllTasksWithFileType(std::int32_t kind, std::int32_t fileType);
    void updateBatchTask(const Text& transID);
    Nodes list(std::int32_t fileType);

    // ----- Forwarded to the queue -----
    void addDelegate(const std::shared_ptr<NDTransTaskDelegate>& delegate);
    void removeDelegate(const std::shared_ptr<NDTransTaskDelegate>& delegate);
    void removeAllDelegates();
    void addBatchEventExtInfoExtInfo(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo);
    std::int64_t getAllTransferTaskNum();
    std::int64_t getAllRunningOrWaitTaskNum();
    std::int64_t getAllFinsihedTaskNum();
    void delAllFinishTask(std::int32_t kind);
    void getTransferStatusInfo(const std::shared_ptr<TransferStatusInfo>& status);
    void sortAllTransferTasks();

    // ----- Life cycle and hooks -----
    void loadResource(std::int32_t kind);
    void clearResource() override;
    void applicationDidLogin(const FXId& extendInfo) override;
    void applicationDidLogout() override;
    void managerDidRegistered() override {}
    void refresh() {}
    // A batch manager adds its request header here; the base adds nothing.
    virtual void requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task& task);
    // The last task of a batch left the queue and some of it finished; the base does nothing.
    virtual void batchOverExtInfoFinishTasks(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo,
                                             const Tasks& finishTasks);

    // ----- Network -----
    void reachabilityChanged(std::int64_t status);
    void stabilityChanged(std::int32_t stability);
    void changeTransferOnlyOnWifi(bool only);
    bool checkOnlyTransferOnWifi();
    // NO (and the queue paused) when the network does not allow transfers.
    bool checkNetworkAvailableBeforeRunningTask();
    void startAllAutoPausedTasks();
    void autoPauseAllTask();
    void startReachabilityTimer();
    void reachableDetect();
    static std::int64_t getRepeatsTimeWithRetryTimes(std::int64_t retryTimes);
    bool hangUpTaskExist();
    virtual void restartHangUpTask();
    void clearHangUpTimer();
    std::uint32_t reachTimer();
    std::int64_t retryTimes();

protected:
    NDTransTaskManager();
    // Makes the queue and subscribes to the monitor; once, after the manager is shared.
    void init();
    // Shares a new manager and then initialises it.
    template <class T>
    static std::shared_ptr<T> initialised(T* manager) {
        std::shared_ptr<T> shared(manager);
        shared->init();
        return shared;
    }

private:
    // One turn at the queue's decisions: the starts, the network's pauses and
    // stability reports, the user's operations and the handling of transfer
    // reports take turns, each reading within its turn the tasks it changes.
    // So no copy of a task is written back over a newer state, and a report
    // never meets a task that a start under way has asked a transfer for but
    // not yet marked running (a report the state of waiting would drop). A
    // report that arrives on the thread taking a turn, before the call that
    // started its transfer has returned, is held and handled as that turn
    // ends. Nothing in a turn waits for another thread.
    void takeTurn(const std::function<void()>& decide);
    // The queue's record of a task the caller holds a copy of; a finished one as given.
    Task current(const Task& task);
    void handleReport(const FXId& result);
    void transferFailed(const Task& task, const NDManagerOperation& operation, bool upload);
    void resumeWithStatus(std::int64_t status);
    void sendToAll(std::int32_t event);
    static std::int64_t send(const Task& task, std::int32_t event);

    std::shared_ptr<NDTransTaskDataManager> m_dataManager;
    // The hang-up probe's timer (0: none) and its retry count.
    std::mutex hangUpLock_;
    std::uint32_t m_reachTimer = 0;
    std::int64_t m_retryTimes = 0;
    // Turns are taken one at a time, so two threads never start two transfers
    // and no copy of a task is written back over a newer state.
    std::recursive_mutex runLock_;
    // Under runLock_: how deep this thread is in turns, and the reports held for their end.
    int turnDepth_ = 0;
    std::vector<FXId> heldReports_;
    std::once_flag initOnce_;
};

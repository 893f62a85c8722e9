#pragma once
// What the transfer queue's states need of the queue that holds their task:
// writing the task into the lists and the store, the fan-out to the delegates,
// the background work, the Wi-Fi-only switch, deletions, the transfer records
// and the finished list, and the task manager that hosts the queue. The queue
// itself (lists, persistence, batches, delegates) implements these.
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class NDTransTaskManager;
class TaskInfo;
class TransNode;

class NDTransTaskDataManager : public FXObject {
public:
    ~NDTransTaskDataManager() override = default;

    // Stores a copy of the task in the list and the store.
    virtual void updateTranferTaskInfo(const std::shared_ptr<TaskInfo>& task) = 0;
    // Reports a change to the delegates under one of the queue's type strings.
    virtual void callbackWithTypeObject(const std::string& type, const std::shared_ptr<TaskInfo>& task) = 0;
    virtual void checkEndBackgroundTask() = 0;
    virtual void enableBackgroundTask() = 0;
    virtual bool isOnlyTransInWifi() = 0;
    virtual void delTranferTaskInfo(const std::shared_ptr<TaskInfo>& task) = 0;
    virtual void delFinishTaskInfo(const std::shared_ptr<TaskInfo>& task) = 0;
    virtual void startTransRecord(const std::shared_ptr<TaskInfo>& task) = 0;
    virtual void moveTaskToFinishTask(const std::shared_ptr<TaskInfo>& task) = 0;
    // The file of the node is already complete locally.
    virtual bool checkDownloadFinish(const std::shared_ptr<TransNode>& node) = 0;
    virtual bool haveMultiTasksWithSameLocalPath(const std::string& path) = 0;
    virtual void startNextTask() = 0;
    // The task manager whose queue this is; not owned.
    virtual std::shared_ptr<NDTransTaskManager> host() = 0;

protected:
    NDTransTaskDataManager() = default;
};

#pragma once
// The front of a persistent transfer queue: the host of its data manager and
// of the transfers its states start (the selector "transferCallBack:").
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Manager/FXManagerBase.h"

class NDRequestBase;
class TaskInfo;

class NDTransTaskManager : public FXManagerBase {
public:
    using Task = std::shared_ptr<TaskInfo>;
    using Tasks = std::vector<Task>;

    ~NDTransTaskManager() override = default;

    // A batch manager adds its request header here; the base adds nothing.
    virtual void requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task& task);
    // The last task of a batch left the queue and some of it finished; the base does nothing.
    virtual void batchOverExtInfoFinishTasks(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo,
                                             const Tasks& finishTasks);
    // One callback dictionary of a transfer this queue started.
    virtual void transferCallBack(const FXId& result) = 0;
    // Starts the first waiting task when none runs.
    virtual void runTransferTask() {}
    virtual void restartHangUpTask() {}

protected:
    NDTransTaskManager();
};

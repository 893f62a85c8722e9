/*
 * Turns a URL and a local path into a single queued download and starts the queue, on one manager
 * shared by the whole process.
 */
#include "DUZeruvuvoz/Manager/NDUrlTransTaskManager.h"

#include <filesystem>

#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

std::shared_ptr<NDUrlTransTaskManager> NDUrlTransTaskManager::sharedInstance() {
    // The static local is built once even when threads race for the first call. It goes through
    // initialised because init must run after a shared pointer owns the manager.
    static const std::shared_ptr<NDUrlTransTaskManager> instance = initialised(new NDUrlTransTaskManager());
    return instance;
}

std::optional<NDTransTaskManager::Nodes> NDUrlTransTaskManager::addTaskLocalPathIsOffline(const Text& url,
                                                                                         const Text& localPath,
                                                                                         bool isOffline) {
    // Only absence is refused here; an empty string counts as present and goes on to the queue.
    if (!url || !localPath) {
        FXTRACE(FXTraceLevelError, "TransTask", "Url TransTask input is empty!");
        return std::nullopt;
    }
    auto input = std::make_shared<AddTaskInput>();
    input->fileUrl = url;
    input->localPath = localPath;
    input->fileType = 0;
    input->transType = 3;
    // The name is the path's last component: "/a/b/c.jpg" gives "c.jpg", and a path ending in a
    // slash gives an empty name.
    input->contentName = std::filesystem::path(*localPath).filename().string();
    input->isOfflineTask = isOffline;
    auto nodes = addTasks({input});
    // The queue runs only after the task has been added, so this run can already consider it.
    runTransferTask();
    return nodes;
}

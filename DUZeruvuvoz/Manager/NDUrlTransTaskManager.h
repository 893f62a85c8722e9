#pragma once
// The transfer queue of downloads from a URL (queue kind 2).
#include <optional>

#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"

class NDUrlTransTaskManager : public NDTransTaskManager {
public:
    static std::shared_ptr<NDUrlTransTaskManager> sharedInstance();

    // Queues one download of the URL into the path and runs the queue; nothing for a missing URL or path.
    std::optional<Nodes> addTaskLocalPathIsOffline(const Text& url, const Text& localPath, bool isOffline);
    void startAllTask() { startAllTaskForceStartFileType(2, true, 0); }
    void pauseAllTask() { userPauseAllTaskWithFileType(2, 0); }
    void cancelAllTask() { deleteAllTasksWithFileType(2, 0); }
    void loadDatabaseResource() { loadResource(2); }

private:
    NDUrlTransTaskManager() = default;
};

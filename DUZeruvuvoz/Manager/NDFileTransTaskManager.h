#pragma once
// The transfer queue of the cloud disk's files (queue kind 0). Every finished
// batch is reported to the service as one timeline event, and the requests of
// batched or resumed transfers ask the service to record none of its own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"

class FileNode;
class NDFileTimeLineDelegate;
class NewEventInput;

class NDFileTransTaskManager : public NDTransTaskManager {
public:
    using FileNodes = std::vector<std::shared_ptr<FileNode>>;

    static std::shared_ptr<NDFileTransTaskManager> shareInstance();

    void getFilesSpaceExtInfoEventID(const FileNodes& files, const Text& space, const Text& extInfo,
                                     const Text& eventID);
    void getFilesSpace(const FileNodes& files, const Text& space) {
        getFilesSpaceExtInfoEventID(files, space, std::nullopt, std::nullopt);
    }
    void putFilesSpace(const FileNodes& files, const Text& space);
    // The quality is not used.
    void putPhotosQualitySpace(const FileNodes& photos, std::int64_t quality, const Text& space);
    void shootPhotosSpace(const FileNodes& photos, const Text& space);
    void startAllForceStart(std::int32_t fileType, bool force) { startAllTaskForceStartFileType(0, force, fileType); }
    void pauseAll(std::int32_t fileType) { userPauseAllTaskWithFileType(0, fileType); }
    void deleteAllTasks(std::int32_t fileType) { deleteAllTasksWithFileType(0, fileType); }
    void loadDatabaseResource() { loadResource(0); }

    std::shared_ptr<NDFileTimeLineDelegate> delegate() const;
    void setDelegate(const std::shared_ptr<NDFileTimeLineDelegate>& delegate);

    static std::shared_ptr<NewEventInput> constructNewEventInputTransTypeSpace(const FileNodes& files,
                                                                               std::int32_t transType,
                                                                               const Text& space);
    // A timeline event of the signed-in user with that many objects, and one of its entries.
    static std::shared_ptr<NewEventInput> newTimelineEvent(std::int64_t objectNum);
    static std::string timelineEntry(const Text& name, long number, const Text& contentID, const Text& folder,
                                     long contentType, const Text& time);
    void requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task& task) override;
    void batchOverExtInfoFinishTasks(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo,
                                     const Tasks& finishTasks) override;

private:
    NDFileTransTaskManager() = default;
    void addFiles(const FileNodes& files, const Text& space, std::int32_t transType, std::int32_t eventTransType,
                  const Text& extInfo, const Text& eventID);

    mutable std::mutex delegateLock_;
    std::shared_ptr<NDFileTimeLineDelegate> m_delegate;
};

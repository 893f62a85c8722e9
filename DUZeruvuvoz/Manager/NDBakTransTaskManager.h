/*
 * Declares the backup and restore side of NDTransTaskManager. Its calls either add tasks through
 * the private addItems or forward to the base class with the queue kind already filled in. The two
 * overrides are hooks: one sees a request before it is sent, the other receives the finished tasks
 * of a batch.
 */
#pragma once
// The transfer queue of photo and video backup and restore (queue kind 1).
// A batch can carry one prepared timeline event, sent with its finished tasks
// when the batch is over; every batched request asks the service to record no
// event of its own.
#include <memory>
#include <vector>

#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"

// Forward declarations are enough, since both types appear here only behind shared_ptr.
class NewEventInput;
class TransBakRestoreInput;

class NDBakTransTaskManager : public NDTransTaskManager {
public:
    using Inputs = std::vector<std::shared_ptr<TransBakRestoreInput>>;

    static std::shared_ptr<NDBakTransTaskManager> shareInstance();

    void backupPhotosQualityAutoFlagAutoTimeline(const Inputs& photos, std::int64_t quality, bool autoFlag,
                                                 bool autoTimeline);
    void backupVideoAutoFlagAutoTimeline(const Inputs& videos, bool autoFlag, bool autoTimeline);
    void restorePhotosAutoTimeline(const Inputs& photos, bool autoTimeline);
    void restoreVideoAutoTimeline(const Inputs& videos, bool autoTimeline);
    // Queue kind 1 is fixed in these forwards, so callers give only the file type; the source file
    // uses 1 for photos and 3 for videos.
    void cancelAllTask(std::int32_t fileType) { deleteAllTasksWithFileType(1, fileType); }
    // The base call takes force before the file type, the reverse of the order here.
    void startAllTaskForceStart(std::int32_t fileType, bool force) { startAllTaskForceStartFileType(1, force, fileType); }
    void pauseAllTask(std::int32_t fileType) { userPauseAllTaskWithFileType(1, fileType); }
    void loadDatabaseResource() { loadResource(1); }

    // Static, as the code follows from the arguments alone.
    static std::int32_t getEventTypeByTransTypeAndFileTypeAndAutoFlag(std::int32_t transType, std::int32_t fileType,
                                                                     bool autoFlag);
    static std::shared_ptr<NewEventInput> constructNewEventInputTransTypeFileTypeAutoFlag(const Inputs& items,
                                                                                        std::int32_t transType,
                                                                                        std::int32_t fileType,
                                                                                        bool autoFlag);
    void requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task& task) override;
    void batchOverExtInfoFinishTasks(const std::string& batchID, const std::shared_ptr<FXObject>& extInfo,
                                     const Tasks& finishTasks) override;

private:
    NDBakTransTaskManager() = default;
    // emptyTrace is the text logged when items is empty; autoFlag reaches only the event code, not
    // the tasks.
    void addItems(const Inputs& items, const char* emptyTrace, std::int32_t transType, std::int32_t fileType,
                  const Text& param, bool autoFlag, bool autoTimeline);
};

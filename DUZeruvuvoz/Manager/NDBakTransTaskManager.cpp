/*
 * Turns lists of photos and videos into transfer tasks for the queue of the base class and reports
 * each finished batch to the timeline. The four backup and restore entry points differ in the
 * codes and texts they pass to addItems, which builds the tasks, adds them, may attach a prepared
 * event to their batch and then starts the queue. When a batch is over,
 * batchOverExtInfoFinishTasks gets that event back, fills it with the finished tasks and sends it
 * through NDManager.
 */
#include "DUZeruvuvoz/Manager/NDBakTransTaskManager.h"

#include "DUZeruvuvoz/Manager/NDFileTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/TransBakRestoreInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {

// The folder listed for a finished backup that names none.
constexpr const char* kDefaultBackupFolder = "0111RaOft90000019700101000000043";

using ndtext::given;

}  // namespace

std::shared_ptr<NDBakTransTaskManager> NDBakTransTaskManager::shareInstance() {
    // A function-local static is built once, even when several threads ask at the same time. The
    // constructor is private, so std::make_shared could not reach it and the object is made with
    // new here.
    static const std::shared_ptr<NDBakTransTaskManager> instance = initialised(new NDBakTransTaskManager());
    return instance;
}

// Transfer type 4 is what the two backup calls pass, and there autoFlag chooses between two codes;
// any other type is read as a restore and ignores the flag. A video backup (4, 3) with the flag
// set gives 21 and without it 35, while a photo restore (5, 1) gives 29 either way.
std::int32_t NDBakTransTaskManager::getEventTypeByTransTypeAndFileTypeAndAutoFlag(std::int32_t transType,
                                                                                 std::int32_t fileType, bool autoFlag) {
    if (transType == 4) {
        if (fileType == 1) return autoFlag ? 18 : 34;
        return autoFlag ? 21 : 35;
    }
    return fileType == 1 ? 29 : 32;
}

void NDBakTransTaskManager::addItems(const Inputs& items, const char* emptyTrace, std::int32_t transType,
                                     std::int32_t fileType, const Text& param, bool autoFlag, bool autoTimeline) {
    // An empty list stops here, so it makes no task, no event and no start of the queue.
    if (items.empty()) {
        FXTRACE(FXTraceLevelError, "TransTask", emptyTrace);
        return;
    }
    FXTRACE(FXTraceLevelInfo, fxSelector<&NDBakTransTaskManager::backupPhotosQualityAutoFlagAutoTimeline>(), "backUp photos count:%d", items.size());
    std::vector<std::shared_ptr<AddTaskInput>> inputs;
    for (const auto& item : items) {
        auto input = std::make_shared<AddTaskInput>();
        input->transType = transType;
        input->fileType = fileType;
        input->localPath = item->localPath;
        // remotePathOrID has two meanings. For a backup it is the folder the new content goes
        // into, and name, size and param travel with it; for a restore it is the ID of the content
        // to fetch. Items are dereferenced without a check, so the list must hold no null pointer.
        if (transType == 4) {
            input->parentID = item->remotePathOrID;
            input->contentName = item->contentName;
            input->contentSize = item->contentSize;
            input->param = param;
        } else {
            input->contentID = item->remotePathOrID;
        }
        inputs.push_back(input);
    }
    auto nodes = addTasks(inputs);
    // Only a list that gave exactly one task has its transfer ID passed to updateBatchTask.
    if (nodes.size() == 1) updateBatchTask(nodes.front()->transID);
    // The event hangs on the batch ID of the first node, so a batch without an ID gets none. It is
    // attached before the queue is started below, so that it is in place when the batch ends.
    if (autoTimeline && !nodes.empty() && given(nodes.front()->batchID))
        addBatchEventExtInfoExtInfo(*nodes.front()->batchID,
                                    constructNewEventInputTransTypeFileTypeAutoFlag(items, transType, fileType, autoFlag));
    // Only the start depends on the network check; the tasks have been added by now and stay in
    // the queue when it fails.
    if (checkNetworkAvailableBeforeRunningTask()) runTransferTask();
}

void NDBakTransTaskManager::backupPhotosQualityAutoFlagAutoTimeline(const Inputs& photos, std::int64_t quality,
                                                                    bool autoFlag, bool autoTimeline) {
    // The quality travels as decimal text in param, so 80 becomes "80"; the other three callers
    // pass no param.
    addItems(photos, "Backup photo input is empty!", 4, 1, std::to_string(quality), autoFlag, autoTimeline);
}

void NDBakTransTaskManager::backupVideoAutoFlagAutoTimeline(const Inputs& videos, bool autoFlag, bool autoTimeline) {
    addItems(videos, "Backup video input is empty!", 4, 3, std::nullopt, autoFlag, autoTimeline);
}

void NDBakTransTaskManager::restorePhotosAutoTimeline(const Inputs& photos, bool autoTimeline) {
    // The flag is passed as false because the restore event codes do not depend on it.
    addItems(photos, "Restore photo input is empty!", 5, 1, std::nullopt, false, autoTimeline);
}

void NDBakTransTaskManager::restoreVideoAutoTimeline(const Inputs& videos, bool autoTimeline) {
    addItems(videos, "Restore video input is empty!", 5, 3, std::nullopt, false, autoTimeline);
}

std::shared_ptr<NewEventInput> NDBakTransTaskManager::constructNewEventInputTransTypeFileTypeAutoFlag(
    const Inputs& items, std::int32_t transType, std::int32_t fileType, bool autoFlag) {
    auto input = NDFileTransTaskManager::newTimelineEvent(static_cast<std::int64_t>(items.size()));
    // The first item that has a remotePathOrID gives the event its space; when none has, the space
    // stays as newTimelineEvent left it. Null items are tolerated here.
    for (const auto& item : items) {
        if (item && item->remotePathOrID) {
            input->req->space = item->remotePathOrID;
            break;
        }
    }
    input->req->eventType = getEventTypeByTransTypeAndFileTypeAndAutoFlag(transType, fileType, autoFlag);
    std::string placeholders;
    // One placeholder entry per item stands in until the batch is over, when
    // batchOverExtInfoFinishTasks overwrites them with the tasks that finished.
    for (std::size_t i = 0; i < items.size(); ++i)
        placeholders += NDFileTransTaskManager::timelineEntry("", 1, "", "", fileType, "");
    input->req->subObjects = placeholders;
    return input;
}

void NDBakTransTaskManager::requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task& task) {
    // The assignment replaces whatever requestHeader held before, so headers that must survive
    // have to be added after this hook.
    if (input && task && given(task->batchID)) input->requestHeader = {{"X-EventID", "IGNORE_EVENT"}};
}

void NDBakTransTaskManager::batchOverExtInfoFinishTasks(const std::string&, const std::shared_ptr<FXObject>& extInfo,
                                                        const Tasks& finishTasks) {
    // A batch added without a prepared event sends an empty one, which the service refuses for want of an account.
    auto input = std::dynamic_pointer_cast<NewEventInput>(extInfo);
    // The cast gives null both for a missing extInfo and for one of another type, so both cases go
    // on with a new event.
    if (!input) input = std::make_shared<NewEventInput>();
    if (!input->req) input->req = std::make_shared<NewEventReq>();
    std::string entries;
    // At most five tasks are described, while objectNum below counts them all: eight finished
    // tasks give five entries and an objectNum of 8.
    for (std::size_t i = 0; i < finishTasks.size() && i < 5; ++i) {
        const auto& t = finishTasks[i];
        // The time written is that of the moment the batch ended, not the end time of the single
        // task.
        entries += NDFileTransTaskManager::timelineEntry(t->contentName, 1, t->contentID,
                                                         t->parentCatalogID ? t->parentCatalogID
                                                                            : std::optional<std::string>(kDefaultBackupFolder),
                                                         t->contentType,
                                                         NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss"));
    }
    input->req->subObjects = entries;
    input->req->objectNum = static_cast<std::int64_t>(finishTasks.size());
    NDManager::shareInstance()->newEventError(input, nullptr);
}

#include "DUZeruvuvoz/Manager/NDFileTransTaskManager.h"

#include <filesystem>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDFileTimeLineDelegate.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferTaskConversions.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Value.h"

namespace {

constexpr const char* kIgnoreEvent = "IGNORE_EVENT";

using ndtext::given;

}  // namespace

std::shared_ptr<NewEventInput> NDFileTransTaskManager::newTimelineEvent(std::int64_t objectNum) {
    auto input = std::make_shared<NewEventInput>();
    input->req = std::make_shared<NewEventReq>();
    input->req->account = NimbraConfig::shareInstance()->itemsDic()->stringForKey("user_account");
    input->req->objectNum = objectNum;
    return input;
}

std::string NDFileTransTaskManager::timelineEntry(const Text& name, long number, const Text& contentID,
                                                  const Text& folder, long contentType, const Text& time) {
    return FXFormat("<obj>%@|%ld|%@|%@|%ld|%@</obj>", name.value_or(""), number, contentID.value_or(""),
                    folder.value_or(""), contentType, time.value_or(""));
}

std::shared_ptr<NDFileTransTaskManager> NDFileTransTaskManager::shareInstance() {
    static const std::shared_ptr<NDFileTransTaskManager> instance = initialised(new NDFileTransTaskManager());
    return instance;
}

std::shared_ptr<NDFileTimeLineDelegate> NDFileTransTaskManager::delegate() const {
    std::lock_guard lock(delegateLock_);
    return m_delegate;
}

void NDFileTransTaskManager::setDelegate(const std::shared_ptr<NDFileTimeLineDelegate>& delegate) {
    std::lock_guard lock(delegateLock_);
    m_delegate = delegate;
}

void NDFileTransTaskManager::addFiles(const FileNodes& files, const Text& space, std::int32_t transType,
                                      std::int32_t eventTransType, const Text& extInfo, const Text& eventID) {
    // An empty list queues nothing and reports nothing.
    if (files.empty()) return;
    std::vector<std::shared_ptr<AddTaskInput>> inputs;
    for (const auto& file : files) {
        auto input = std::make_shared<AddTaskInput>();
        fillTransTaskFromFileNode(input, file);
        input->parentID = space;
        input->param = "";
        input->transType = transType;
        if (transType == 1) {
            input->extInfo = extInfo;
            input->eventID = eventID;
        }
        inputs.push_back(input);
    }
    auto nodes = addTasks(inputs);
    if (!nodes.empty() && given(nodes.front()->batchID))
        addBatchEventExtInfoExtInfo(*nodes.front()->batchID, constructNewEventInputTransTypeSpace(files, eventTransType, space));
    if (!checkNetworkAvailableBeforeRunningTask()) return;
    std::weak_ptr<NDTransTaskManager> weak = std::static_pointer_cast<NDTransTaskManager>(shared_from_this());
    platform::Dispatch::global().async([weak] {
        if (auto manager = weak.lock()) manager->runTransferTask();
    });
}

void NDFileTransTaskManager::getFilesSpaceExtInfoEventID(const FileNodes& files, const Text& space, const Text& extInfo,
                                                         const Text& eventID) {
    addFiles(files, space, 1, 1, extInfo, eventID);
}

void NDFileTransTaskManager::putFilesSpace(const FileNodes& files, const Text& space) {
    addFiles(files, space, 0, 0, std::nullopt, std::nullopt);
}

void NDFileTransTaskManager::putPhotosQualitySpace(const FileNodes& photos, std::int64_t, const Text& space) {
    addFiles(photos, space, 0, 0, std::nullopt, std::nullopt);
}

void NDFileTransTaskManager::shootPhotosSpace(const FileNodes& photos, const Text& space) {
    addFiles(photos, space, 6, 0, std::nullopt, std::nullopt);
}

std::shared_ptr<NewEventInput> NDFileTransTaskManager::constructNewEventInputTransTypeSpace(const FileNodes& files,
                                                                                           std::int32_t transType,
                                                                                           const Text& space) {
    auto input = newTimelineEvent(static_cast<std::int64_t>(files.size()));
    input->req->space = space;
    input->req->eventType = transType == 1 ? 12 : 1;
    std::string entries;
    for (const auto& file : files) {
        if (!file) continue;
        entries += timelineEntry(file->name, file->type, file->fileNodeID, file->parentID, file->type,
                                 NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss"));
    }
    input->req->subObjects = entries;
    input->req->extInfo = "";
    return input;
}

void NDFileTransTaskManager::requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const Task& task) {
    if (!input || !task) return;
    if (given(task->batchID) || task->completeSize > 0) input->requestHeader = {{"X-EventID", kIgnoreEvent}};
    if (given(task->eventID)) input->requestHeader = {{"X-EventID", *task->eventID}};
}

void NDFileTransTaskManager::batchOverExtInfoFinishTasks(const std::string&, const std::shared_ptr<FXObject>&,
                                                         const Tasks& finishTasks) {
    if (finishTasks.empty()) return;
    const auto& first = finishTasks.front();
    if (first->eventID == std::string(kIgnoreEvent) && first->transferType == 1) {
        std::string list;
        for (const auto& t : finishTasks) list += t->description();
        FXTRACE(FXTraceLevelDebug, "NDFileTransTaskManager", "IGNORE_EVENT TaskInfos :%@", list);
        return;
    }
    auto input = newTimelineEvent(static_cast<std::int64_t>(finishTasks.size()));
    Text space = given(first->sharePath) ? first->sharePath : first->parentCatalogID;
    input->req->space = space;
    Text folderName;
    if (space) {
        auto cached = NDDatabaseManager::shareInstance()->queryFolderViewFolderCacheByCatalogID(space);
        if (cached && given(cached->name)) folderName = cached->name;
        auto ask = delegate();
        if (!folderName && ask && ask->respondsToGetFileParentName())
            folderName = ask->getFileParentName(std::filesystem::path(*space).filename().string());
    }
    auto ext = platform::Value::object();
    if (space) {
        ext["ppath"] = *space;
        if (folderName) ext["pname"] = *folderName;
    }
    input->req->extInfo = ext.dump();
    input->req->eventType = first->transferType == 1 ? 12 : 1;
    std::string entries;
    for (std::size_t i = 0; i < finishTasks.size() && i < 5; ++i) {
        const auto& t = finishTasks[i];
        Text folder = t->sharePath ? t->sharePath : t->parentCatalogID;
        entries += timelineEntry(t->contentName, 1, t->contentID, folder, t->contentType,
                                 NDUtils::getCurrentTimeWithFormat("yyyyMMddHHmmss"));
    }
    input->req->subObjects = entries;
    NDManager::shareInstance()->newEventError(input, nullptr);
}

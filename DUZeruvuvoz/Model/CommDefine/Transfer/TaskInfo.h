#pragma once
// One task of the persistent transfer queue. Most fields are stored in the
// user's database; the in-memory ones are noted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"
#include "platform/foundation/Date.h"

class NDTransTaskDataManager;
class NDTransTaskState;

class TaskInfo : public FXObject {
public:
    // Every field empty, except digest, fileEtag and fileVersion, which hold "".
    TaskInfo() = default;

    // The queue that holds the task; not owned. In memory only.
    std::weak_ptr<NDTransTaskDataManager> dataManager;
    // 0 upload, 1 download, 3 download from a URL, 4 backup upload, 5 restore download.
    std::int32_t transferType = 0;
    std::optional<std::string> contentID;
    std::optional<std::string> contentName;
    std::int64_t contentSize = 0;
    std::optional<std::string> contentDesc;
    std::int32_t contentType = 0;
    std::optional<std::string> fileEtag = std::string();
    std::optional<std::string> fileVersion = std::string();
    std::optional<std::string> digest = std::string();
    std::optional<std::string> taskID;
    std::optional<std::string> fileLocalPath;
    std::optional<std::string> fileUrl;
    std::optional<std::string> createTime;
    std::optional<std::string> pauseTime;
    std::optional<std::string> resumeTime;
    std::optional<std::string> endTime;
    // One of the shared state objects; stored as its code.
    std::shared_ptr<NDTransTaskState> state;
    std::uint32_t sequenceID = 0;
    std::int64_t currentSize = 0;
    std::int64_t completeSize = 0;
    std::optional<platform::Date> lastProgressDate;
    float transRate = 0;
    std::int64_t digestCurrentSize = 0;
    std::optional<std::string> NewCatalogName;
    std::optional<std::string> parentCatalogID;
    std::optional<std::string> urlExpireTime;
    std::optional<std::string> transID;
    std::optional<std::string> batchID;
    // Stored in the column "queneOrder".
    std::int64_t queueOrder = 0;
    std::optional<std::string> localThumbUrl;
    std::optional<std::string> remoteThumbUrl;
    bool isOfflineTask = false;
    bool isSecondDownload = false;
    bool isSecondUpload = false;
    std::optional<std::string> sharePath;
    std::optional<std::string> extInfo;
    std::optional<std::string> eventID;
    std::int64_t retryTimes = 0;
    bool hangUpReportFlag = false;
    std::int64_t transResultCode = 0;
    std::optional<std::string> transResultDesc;
    std::optional<std::string> exifCreateTime;
    std::int64_t safestate = 0;

    // A new record with every field copied; state and data manager shared.
    std::shared_ptr<TaskInfo> copy() const;
    std::shared_ptr<FXObject> copyObject() override { return copy(); }
    std::string description() const override;
};

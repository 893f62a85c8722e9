#pragma once
// A caller's request for one new task of the transfer queue.
#include <cstdint>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class AddTaskInput : public NDRequestBase {
public:
    AddTaskInput() = default;

    std::optional<std::string> contentID;
    std::optional<std::string> parentID;
    std::optional<std::string> localPath;
    // Free text; not carried into the task.
    std::optional<std::string> param;
    // 0 upload, 1 download, 3 from a URL, 4 backup upload, 5 restore download, 6 a newly shot photo.
    std::int32_t transType = 0;
    std::int32_t fileType = 0;
    std::optional<std::string> NewCatalogName;
    std::optional<std::string> contentName;
    std::int64_t contentSize = 0;
    std::optional<std::string> digest;
    std::optional<std::string> fileEtag;
    std::optional<std::string> fileVersion;
    std::optional<std::string> localThumbUrl;
    std::optional<std::string> remoteThumbUrl;
    bool isSecondDownload = false;
    bool isOfflineTask = false;
    std::optional<std::string> sharePath;
    std::optional<std::string> fileUrl;
    std::optional<std::string> exifCreateTime;
    std::optional<std::string> extInfo;
    std::optional<std::string> eventID;
    std::int64_t safestate = 0;
};

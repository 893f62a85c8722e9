#pragma once
// The one record in which the path-based file API hands out a file or a
// folder. A new node is all empty, zero and false.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FileNode : public FXObject {
public:
    FileNode() = default;

    bool isFile = false;
    std::int64_t shareType = 0;
    bool isFixed = false;
    bool isNeedUpdate = false;
    bool isNeedUpload = false;
    bool isSuccess = false;
    std::int64_t uploadSize = 0;
    std::int32_t type = 0;
    std::int32_t dirLevel = 0;
    std::int64_t eTag = 0;
    std::optional<std::string> name;
    std::optional<std::string> updatedName;
    std::optional<std::string> suffix;
    std::int64_t safestate = 0;
    std::optional<std::string> updatedRemotePath;
    std::optional<std::string> createTime;
    std::optional<std::string> updateTime;
    std::int64_t size = 0;
    std::optional<std::string> digest;
    std::optional<std::string> remotePath;
    std::optional<std::string> localPath;
    std::optional<std::string> parentPath;
    std::optional<std::string> thumbURL;
    std::optional<std::string> localThumbPath;
    std::optional<std::string> bigThumbURL;
    std::optional<std::string> localBigThumbPath;
    std::int64_t version = 0;
    std::optional<std::string> fileNodeID;
    std::optional<std::string> parentID;
    std::optional<std::string> nameSort;
    std::optional<std::string> syncToken;
    std::optional<std::string> localUpdateTime;
    std::optional<std::string> dirEtagOld;
    // `description` in the record's own terms; the debug text shows it so.
    std::optional<std::string> fileDescription;
    std::optional<std::string> origin;
    std::int32_t openType = 0;
    std::int32_t eTagOprType = 0;
    std::optional<std::string> presentURL;
    std::optional<std::string> presentLURL;
    std::optional<std::string> presentHURL;
    std::int64_t transferstate = 0;
    std::optional<std::string> proxyID;
    std::int64_t shareDoneeCount = 0;
    bool isSecondDownload = false;
    bool isSecondUpload = false;
    bool isOfflineTask = false;
    std::optional<std::string> shareParentID;
    std::optional<std::string> path;
    std::optional<std::string> extInfo;
    std::optional<std::string> eventID;
    std::optional<std::map<std::string, std::string>> fields;

    std::string description() const override;
};

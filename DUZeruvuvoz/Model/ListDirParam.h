#pragma once
// The records of the folder listing: ListDirInput, ListDirOutput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class ListDirInput : public NDRequestBase {
public:
    ListDirInput() = default;

    std::optional<std::string> path;
    std::int64_t startIndex = 0;
    std::int64_t endIndex = 0;
    std::int32_t orderType = 0;
    std::int32_t isForceSync = 0;
};

class ListDirOutput : public FXObject {
public:
    ListDirOutput() = default;

    std::vector<std::shared_ptr<FileNode>> fileNodesArray;
    // Records the synchronisation has received so far, or 1 for a cache answer.
    std::int64_t processedCount = 0;
    // Equal to processedCount in a final answer, 0 in a progress report.
    std::int64_t totalSyncCount = 0;
    std::int64_t totalBackCount = 0;
    std::int64_t totalCount = 0;
    // A cache answer for a folder never refreshed from the server.
    bool isFirstLoad = false;
};

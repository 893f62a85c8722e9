#pragma once
// The input record of one path-based cloud operation: GetFileInfoInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class GetFileInfoInput : public NDRequestBase {
public:
    GetFileInfoInput() = default;

    std::vector<std::string> path;
    bool isFromCache = false;
};

class GetFileInfoOutput : public FXObject {
public:
    GetFileInfoOutput() = default;
    // The nodes of one batch.
    std::vector<std::shared_ptr<FileNode>> fileNodesArray;
    std::int64_t processedCount = 0;
    std::int64_t totalCount = 0;
};

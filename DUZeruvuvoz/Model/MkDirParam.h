#pragma once
// The input record of one path-based cloud operation: MkDirInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class MkDirInput : public NDRequestBase {
public:
    MkDirInput() = default;

    std::vector<std::string> path;
};

class MkDirOutput : public FXObject {
public:
    MkDirOutput() = default;
    std::vector<std::shared_ptr<FileNode>> fileNodesArray;
    std::int64_t processedCount = 0;
    std::int64_t totalCount = 0;
};

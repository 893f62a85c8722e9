#pragma once
// The input record of one path-based cloud operation: MoveInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class MoveInput : public NDRequestBase {
public:
    MoveInput() = default;

    std::vector<std::string> sourcePath;
    std::optional<std::string> destPath;
};

class MoveOutput : public FXObject {
public:
    MoveOutput() = default;
    std::vector<std::shared_ptr<FileNode>> fileNodeArray;
    std::int64_t totalCount = 0;
    std::int64_t processedCount = 0;
};

#pragma once
// The input record of one path-based cloud operation: RenameInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class RenameInput : public NDRequestBase {
public:
    RenameInput() = default;

    std::vector<std::string> originalPath;
    std::vector<std::string> name;
};

class RenameOutput : public FXObject {
public:
    RenameOutput() = default;
    // The item just renamed, or what the refresh read back.
    std::vector<std::shared_ptr<FileNode>> fileNodeArray;
    std::int64_t totalCount = 0;
    std::int64_t processedCount = 0;
};

#pragma once
// The input record of one path-based cloud operation: ListSubDirInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class ListSubDirInput : public NDRequestBase {
public:
    ListSubDirInput() = default;

    std::optional<std::string> catalogID;
    bool recursive = false;
    bool sync = false;
    std::int32_t orderType = 0;
};

class ListSubDirOutput : public FXObject {
public:
    ListSubDirOutput() = default;
    std::vector<std::shared_ptr<FileNode>> subFolders;
};

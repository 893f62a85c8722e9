#pragma once
// The input record of one path-based cloud operation: ListByTypeInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class ListByTypeInput : public NDRequestBase {
public:
    ListByTypeInput() = default;

    std::int32_t listType = 0;
    std::int32_t syncType = 0;
    std::int32_t orderType = 0;
    std::int64_t startIndex = 0;
    std::int64_t endIndex = 0;
};

class ListByTypeOutput : public FXObject {
public:
    ListByTypeOutput() = default;
    // The whole local list of the type.
    std::vector<std::shared_ptr<FileNode>> fileNodes;
    // The type has never been refreshed.
    bool isFirstLoad = false;
};

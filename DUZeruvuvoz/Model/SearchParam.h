#pragma once
// The input record of one path-based cloud operation: SearchInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class SearchInput : public NDRequestBase {
public:
    SearchInput() = default;

    std::optional<std::string> path;
    std::optional<std::string> query;
    std::int32_t startIndex = 0;
    std::int32_t endIndex = 0;
    std::int32_t searchType = 0;
    std::int32_t orderType = 0;
};

class SearchOutput : public FXObject {
public:
    SearchOutput() = default;
    // The results of one page.
    std::vector<std::shared_ptr<FileNode>> fileNodeArray;
    std::int64_t totalCount = 0;
    std::int64_t processedCount = 0;
};

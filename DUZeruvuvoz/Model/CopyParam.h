/*
 * Pairs a copy request, several source paths and one destination, with an output that holds file
 * nodes and two counts.
 */
#pragma once
// The input record of one path-based cloud operation: CopyInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class CopyInput : public NDRequestBase {
public:
    CopyInput() = default;

    std::vector<std::string> sourcePath;
    std::optional<std::string> destPath;
};

class CopyOutput : public FXObject {
public:
    CopyOutput() = default;
    std::vector<std::shared_ptr<FileNode>> fileNodeArray;
    // Both counts start at 0, so their being equal does not by itself show that anything was
    // copied.
    std::int64_t totalCount = 0;
    std::int64_t processedCount = 0;
};

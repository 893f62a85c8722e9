/*
 * Pairs a list of paths to delete with an output that holds file nodes and two counts.
 */
#pragma once
// The input record of one path-based cloud operation: DeleteInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/FileNode.h"

class DeleteInput : public NDRequestBase {
public:
    DeleteInput() = default;

    std::vector<std::string> path;
};

class DeleteOutput : public FXObject {
public:
    DeleteOutput() = default;
    // Entries are shared pointers, so a node may be held elsewhere too.
    std::vector<std::shared_ptr<FileNode>> fileNodeArray;
    std::int64_t totalCount = 0;
    std::int64_t processedCount = 0;
};

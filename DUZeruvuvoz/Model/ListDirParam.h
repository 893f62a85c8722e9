#pragma once
// The input record of one path-based cloud operation: ListDirInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class ListDirInput : public NDRequestBase {
public:
    ListDirInput() = default;

    std::optional<std::string> path;
    std::int64_t startIndex = 0;
    std::int64_t endIndex = 0;
    std::int32_t orderType = 0;
    std::int32_t isForceSync = 0;
};

#pragma once
// The input record of one path-based cloud operation: ListSubDirInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class ListSubDirInput : public NDRequestBase {
public:
    ListSubDirInput() = default;

    std::optional<std::string> catalogID;
    bool recursive = false;
    bool sync = false;
    std::int32_t orderType = 0;
};

#pragma once
// The input record of one path-based cloud operation: GetDiskSizeInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetDiskSizeInput : public NDRequestBase {
public:
    GetDiskSizeInput() = default;
};

class GetDiskSizeOutput : public FXObject {
public:
    GetDiskSizeOutput() = default;
    std::int64_t diskSize = 0;
    std::int64_t freeDiskSize = 0;
};

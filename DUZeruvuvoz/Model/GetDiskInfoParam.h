#pragma once
// The input records of one cloud operation: GetDiskInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/DiskInfo.h"

class GetDiskInfoInput : public NDRequestBase {
public:
    GetDiskInfoInput() = default;

    std::optional<std::string> msisdn;
};

class GetDiskInfoOutput : public FXObject {
public:
    GetDiskInfoOutput() = default;
    std::shared_ptr<DiskInfo> diskInfo;
};

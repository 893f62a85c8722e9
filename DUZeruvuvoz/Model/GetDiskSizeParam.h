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

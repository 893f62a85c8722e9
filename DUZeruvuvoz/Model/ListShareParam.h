#pragma once
// The records of one cloud link operation: ListShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class ListShareInput : public NDRequestBase {
public:
    ListShareInput() = default;

    std::int64_t beginIndex = 0;
    std::int64_t endIndex = 0;
    std::int32_t orderType = 0;
};

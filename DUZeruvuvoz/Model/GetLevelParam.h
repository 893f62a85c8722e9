#pragma once
// The records of one cloud operation: GetLevelReq, GetLevelInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetLevelReq : public FXObject {
public:
    GetLevelReq() = default;

    std::int64_t level = 0;
};

class GetLevelInput : public NDRequestBase {
public:
    GetLevelInput() = default;

    std::shared_ptr<GetLevelReq> getLevelReq;
};

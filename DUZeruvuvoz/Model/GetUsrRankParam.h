#pragma once
// The records of one cloud operation: GetUsrRankInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetUsrRankInput : public NDRequestBase {
public:
    GetUsrRankInput() = default;

    std::optional<std::string> account;
};

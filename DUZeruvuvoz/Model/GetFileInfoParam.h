#pragma once
// The input record of one path-based cloud operation: GetFileInfoInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetFileInfoInput : public NDRequestBase {
public:
    GetFileInfoInput() = default;

    std::vector<std::string> path;
    bool isFromCache = false;
};

#pragma once
// The input record of one path-based cloud operation: MkDirInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class MkDirInput : public NDRequestBase {
public:
    MkDirInput() = default;

    std::vector<std::string> path;
};

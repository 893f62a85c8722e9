#pragma once
// The input record of one path-based cloud operation: MoveInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class MoveInput : public NDRequestBase {
public:
    MoveInput() = default;

    std::vector<std::string> sourcePath;
    std::optional<std::string> destPath;
};

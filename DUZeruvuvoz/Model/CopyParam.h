#pragma once
// The input record of one path-based cloud operation: CopyInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class CopyInput : public NDRequestBase {
public:
    CopyInput() = default;

    std::vector<std::string> sourcePath;
    std::optional<std::string> destPath;
};

#pragma once
// The input record of one path-based cloud operation: RenameInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class RenameInput : public NDRequestBase {
public:
    RenameInput() = default;

    std::vector<std::string> originalPath;
    std::vector<std::string> name;
};

#pragma once
// The input record of one path-based cloud operation: DeleteInput.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DeleteInput : public NDRequestBase {
public:
    DeleteInput() = default;

    std::vector<std::string> path;
};

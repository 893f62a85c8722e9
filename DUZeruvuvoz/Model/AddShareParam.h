#pragma once
// The records of one cloud link operation: AddShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class AddShareInput : public NDRequestBase {
public:
    AddShareInput() = default;

    std::vector<std::string> path;
    std::optional<std::string> desc;
};

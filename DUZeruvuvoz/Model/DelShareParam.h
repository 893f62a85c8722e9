#pragma once
// The records of one cloud link operation: DelShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DelShareInput : public NDRequestBase {
public:
    DelShareInput() = default;

    std::vector<std::string> shareIDs;
};

#pragma once
// The records of one cloud link operation: DirectLinkInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DirectLinkInput : public NDRequestBase {
public:
    DirectLinkInput() = default;

    std::vector<std::string> pathOrID;
};

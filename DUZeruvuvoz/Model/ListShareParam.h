#pragma once
// The records of listing the user's links: ListShareInput, ListShareOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/LinkNode.h"

class ListShareInput : public NDRequestBase {
public:
    ListShareInput() = default;

    // 1-based and inclusive; -1 asks for 1 to 200.
    std::int64_t beginIndex = 0;
    std::int64_t endIndex = 0;
    std::int32_t orderType = 0;
};

class ListShareOutput : public FXObject {
public:
    ListShareOutput() = default;

    // The links of the batch just read.
    std::vector<std::shared_ptr<LinkNode>> shareNodeArray;
    std::int64_t completeNum = 0;
    std::int64_t totalNum = 0;
};

#pragma once
// The input records of one cloud operation: SimpleSearchReq, SimpleSearchInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class SimpleSearchReq : public FXObject {
public:
    SimpleSearchReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> scope;
    std::optional<std::string> keyword;
    std::int64_t startNum = 0;
    std::int64_t endNum = 0;
};

class SimpleSearchInput : public NDRequestBase {
public:
    SimpleSearchInput() = default;

    std::shared_ptr<SimpleSearchReq> simpleSearchReq;
};

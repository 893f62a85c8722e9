#pragma once
// The records of one cloud operation: QueryUserInfosReq.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class QueryUserInfosReq : public NDRequestBase {
public:
    QueryUserInfosReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> filter;
};

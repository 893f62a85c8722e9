#pragma once
// The records of one cloud operation: GetUsrRankInput, UserRankInfo, GetUsrRankOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetUsrRankInput : public NDRequestBase {
public:
    GetUsrRankInput() = default;

    std::optional<std::string> account;

    std::string description() const override;
};

class UserRankInfo : public FXObject {
public:
    UserRankInfo() = default;

    std::int64_t exp = 0;
    std::int64_t level = 0;
    std::int64_t nextExp = 0;
    std::int64_t point = 0;

    std::string description() const override;
};

class GetUsrRankOutput : public FXObject {
public:
    GetUsrRankOutput() = default;

    std::shared_ptr<UserRankInfo> userRankInfo;

    std::string description() const override;
};

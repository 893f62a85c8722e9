#pragma once
// The records of one cloud operation: GetLevelReq, GetLevelInput, UsrLev,
// GetLevelRes, GetLevelOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetLevelReq : public FXObject {
public:
    GetLevelReq() = default;

    std::int64_t level = 0;

    std::string description() const override;
};

class GetLevelInput : public NDRequestBase {
public:
    GetLevelInput() = default;

    std::shared_ptr<GetLevelReq> getLevelReq;

    std::string description() const override;
};

class UsrLev : public FXObject {
public:
    UsrLev() = default;

    std::int64_t level = 0;
    std::int64_t exp = 0;

    std::string description() const override;
};

class GetLevelRes : public FXObject {
public:
    GetLevelRes() = default;

    std::vector<std::shared_ptr<UsrLev>> levLst;

    std::string description() const override;
};

class GetLevelOutput : public FXObject {
public:
    GetLevelOutput() = default;

    std::shared_ptr<GetLevelRes> getLevelRes;

    std::string description() const override;
};

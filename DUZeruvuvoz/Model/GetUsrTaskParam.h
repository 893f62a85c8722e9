#pragma once
// The records of one cloud operation: GetUsrTaskReq, GetUsrTaskInput,
// TaskUserInfo, GetUsrTaskRes, GetUsrTaskOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetUsrTaskReq : public FXObject {
public:
    GetUsrTaskReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> type;

    std::string description() const override;
};

class GetUsrTaskInput : public NDRequestBase {
public:
    GetUsrTaskInput() = default;

    std::shared_ptr<GetUsrTaskReq> getUsrTaskReq;

    std::string description() const override;
};

class TaskUserInfo : public FXObject {
public:
    TaskUserInfo() = default;

    std::int64_t sn = 0;
    std::int64_t expVal = 0;
    std::int64_t peroid = 0;
    std::int64_t maxCount = 0;
    std::optional<std::string> desc;
    std::int64_t compCount = 0;
    std::optional<std::string> type;

    std::string description() const override;
};

class GetUsrTaskRes : public FXObject {
public:
    GetUsrTaskRes() = default;

    std::vector<std::shared_ptr<TaskUserInfo>> tasks;

    std::string description() const override;
};

class GetUsrTaskOutput : public FXObject {
public:
    GetUsrTaskOutput() = default;

    std::shared_ptr<GetUsrTaskRes> getUsrTaskRes;

    std::string description() const override;
};

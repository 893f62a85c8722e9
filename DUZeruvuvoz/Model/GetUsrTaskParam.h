#pragma once
// The records of one cloud operation: GetUsrTaskReq, GetUsrTaskInput.
#include <cstdint>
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
};

class GetUsrTaskInput : public NDRequestBase {
public:
    GetUsrTaskInput() = default;

    std::shared_ptr<GetUsrTaskReq> getUsrTaskReq;
};

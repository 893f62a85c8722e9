#pragma once
// The records of one cloud operation: LeaveShareReq, LeaveShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class LeaveShareReq : public FXObject {
public:
    LeaveShareReq() = default;

    std::optional<std::string> account;
};

class LeaveShareInput : public NDRequestBase {
public:
    LeaveShareInput() = default;

    std::shared_ptr<LeaveShareReq> leaveShareReq;
};

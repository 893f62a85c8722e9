#pragma once
// The records of leaving shares one was invited to: LeaveShareReq, LeaveShareInput.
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
    std::vector<std::string> catalogIDList;
    std::vector<std::string> contentIDList;
};

class LeaveShareInput : public NDRequestBase {
public:
    LeaveShareInput() = default;

    std::shared_ptr<LeaveShareReq> leaveShareReq;
};

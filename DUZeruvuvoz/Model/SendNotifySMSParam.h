#pragma once
// The records of one cloud operation: SendNotifySMSReq, SendNotifySMSInput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class SendNotifySMSReq : public FXObject {
public:
    SendNotifySMSReq() = default;

    std::optional<std::string> account;
    std::int64_t type = 0;
    std::optional<std::string> linkID;
    // Absent: no receiver element; empty: one with length 0.
    std::optional<std::vector<std::string>> recvMSISDN;

    std::string description() const override;
};

class SendNotifySMSInput : public NDRequestBase {
public:
    SendNotifySMSInput() = default;

    std::shared_ptr<SendNotifySMSReq> sendNotifySMSReq;

    std::string description() const override;
};

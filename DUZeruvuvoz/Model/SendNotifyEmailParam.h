#pragma once
// The records of one cloud operation: SendNotifyEmailReq, SendNotifyEmailInput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class SendNotifyEmailReq : public FXObject {
public:
    SendNotifyEmailReq() = default;

    std::optional<std::string> account;
    std::int64_t type = 0;
    std::optional<std::string> linkID;
    // Absent: no receiver element; empty: one with length 0.
    std::optional<std::vector<std::string>> recvEmail;

    std::string description() const override;
};

class SendNotifyEmailInput : public NDRequestBase {
public:
    SendNotifyEmailInput() = default;

    std::shared_ptr<SendNotifyEmailReq> sendNotifyEmailReq;

    std::string description() const override;
};

#pragma once
// The records of one cloud operation: ReplyShareReq, ReplyShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class ReplyShareReq : public FXObject {
public:
    ReplyShareReq() = default;

    std::optional<std::string> account;
};

class ReplyShareInput : public NDRequestBase {
public:
    ReplyShareInput() = default;

    std::shared_ptr<ReplyShareReq> replyShareReq;
};

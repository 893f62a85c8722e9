#pragma once
// The records of one cloud operation: InviteShareReq, InviteShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class InviteShareReq : public FXObject {
public:
    InviteShareReq() = default;

    FXId inviteInfo;
};

class InviteShareInput : public NDRequestBase {
public:
    InviteShareInput() = default;

    std::shared_ptr<InviteShareReq> inviteShareReq;
};

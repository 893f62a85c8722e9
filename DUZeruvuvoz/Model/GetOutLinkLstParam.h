#pragma once
// The records of one cloud link operation: GetOutLinkLstReq, GetOutLinkLstInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetOutLinkLstReq : public FXObject {
public:
    GetOutLinkLstReq() = default;

    std::optional<std::string> account;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
};

class GetOutLinkLstInput : public NDRequestBase {
public:
    GetOutLinkLstInput() = default;

    std::shared_ptr<GetOutLinkLstReq> getOutLinkLstReq;
};

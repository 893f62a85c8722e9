#pragma once
// The records of one cloud link operation: GetOutLinkInfoReq, GetOutLinkInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetOutLinkInfoReq : public FXObject {
public:
    GetOutLinkInfoReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> linkID;
    std::optional<std::string> pCaID;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
};

class GetOutLinkInfoInput : public NDRequestBase {
public:
    GetOutLinkInfoInput() = default;

    std::shared_ptr<GetOutLinkInfoReq> getOutLinkInfoReq;
};

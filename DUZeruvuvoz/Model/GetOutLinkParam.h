#pragma once
// The records of one cloud link operation: GetOutLinkReq, GetOutLinkInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetOutLinkReq : public FXObject {
public:
    GetOutLinkReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> coIDLst;
    std::vector<std::string> caIDLst;
    std::optional<std::string> desc;
    std::int64_t pubType = 0;
};

class GetOutLinkInput : public NDRequestBase {
public:
    GetOutLinkInput() = default;

    std::shared_ptr<GetOutLinkReq> getOutLinkReq;
};

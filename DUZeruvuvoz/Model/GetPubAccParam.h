#pragma once
// The records of one cloud operation: GetPubAccReq, GetPubAccInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetPubAccReq : public FXObject {
public:
    GetPubAccReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> pubaccount;
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::int64_t status = -1;
    std::optional<std::string> suffix_url;
    std::int64_t sharelevel = -1;
    std::int64_t recommflag = -1;
    std::optional<std::string> cntlabel;
    std::int64_t agreeflag = -1;
    std::int64_t subflag = -1;
    std::optional<std::string> hide;
    std::optional<std::string> provCode;
    std::int64_t fansnum = -1;
    std::int64_t chargeType = -1;
    FXId pagetoken;
};

class GetPubAccInput : public NDRequestBase {
public:
    GetPubAccInput() = default;

    std::shared_ptr<GetPubAccReq> getPubAccReq;
};

#pragma once
// The records of one cloud operation: GetShareListReq, GetShareListInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetShareListReq : public FXObject {
public:
    GetShareListReq() = default;

    std::optional<std::string> account;
};

class GetShareListInput : public NDRequestBase {
public:
    GetShareListInput() = default;

    std::shared_ptr<GetShareListReq> getShareListReq;
};

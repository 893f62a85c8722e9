#pragma once
// The records of one cloud operation: GetShareInfoReq, GetShareInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetShareInfoReq : public FXObject {
public:
    GetShareInfoReq() = default;

    std::optional<std::string> account;
};

class GetShareInfoInput : public NDRequestBase {
public:
    GetShareInfoInput() = default;

    std::shared_ptr<GetShareInfoReq> getShareInfoReq;
};

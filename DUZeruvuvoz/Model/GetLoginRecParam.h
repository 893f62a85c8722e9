#pragma once
// The records of one cloud operation: GetLoginRecReq, GetLoginRecInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetLoginRecReq : public FXObject {
public:
    GetLoginRecReq() = default;

    std::optional<std::string> account;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
    std::optional<std::string> bTime;
    std::optional<std::string> eTime;
};

class GetLoginRecInput : public NDRequestBase {
public:
    GetLoginRecInput() = default;

    std::shared_ptr<GetLoginRecReq> getLoginRecReq;
};

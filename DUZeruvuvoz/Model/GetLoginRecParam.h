#pragma once
// The records of one cloud operation: GetLoginRecReq, GetLoginRecInput,
// LoginRec, GetLoginRecRes, GetLoginRecOutput.
#include <cstdint>
#include <map>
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

    std::string description() const override;
};

class GetLoginRecInput : public NDRequestBase {
public:
    GetLoginRecInput() = default;

    std::shared_ptr<GetLoginRecReq> getLoginRecReq;

    std::string description() const override;
};

class LoginRec : public FXObject {
public:
    LoginRec() = default;

    std::optional<std::string> loginID;
    std::optional<std::string> loginTime;
    std::optional<std::string> clientIP;
    std::optional<std::string> clienType;
    std::optional<std::string> devType;
    std::optional<std::string> clientVer;
    std::optional<std::string> os;
    std::optional<std::string> mac;
    std::int64_t status = 0;
    std::optional<std::string> statusTxt;

    std::string description() const override;
};

class GetLoginRecRes : public FXObject {
public:
    GetLoginRecRes() = default;

    std::int64_t count = 0;
    std::vector<std::shared_ptr<LoginRec>> loginRecs;

    std::string description() const override;
};

class GetLoginRecOutput : public FXObject {
public:
    GetLoginRecOutput() = default;

    std::shared_ptr<GetLoginRecRes> getLoginRecRes;

    std::string description() const override;
};

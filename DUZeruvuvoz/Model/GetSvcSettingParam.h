#pragma once
// The records of one cloud operation: GetSvcSettingReq, GetSvcSettingInput,
// GetSvcSettingRes, GetSvcSettingOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetSvcSettingReq : public FXObject {
public:
    GetSvcSettingReq() = default;

    std::optional<std::string> account;

    std::string description() const override;
};

class GetSvcSettingInput : public NDRequestBase {
public:
    GetSvcSettingInput() = default;

    std::shared_ptr<GetSvcSettingReq> getSvcSettingReq;

    std::string description() const override;
};

class GetSvcSettingRes : public FXObject {
public:
    GetSvcSettingRes() = default;

    std::optional<std::string> loginNotify;
    std::optional<std::string> loginNotify4G3;
    std::optional<std::string> closeTaTa;
    std::optional<std::string> shareNotify;

    std::string description() const override;
};

class GetSvcSettingOutput : public FXObject {
public:
    GetSvcSettingOutput() = default;

    std::shared_ptr<GetSvcSettingRes> getSvcSettingRes;

    std::string description() const override;
};

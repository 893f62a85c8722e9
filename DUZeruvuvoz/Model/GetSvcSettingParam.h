#pragma once
// The records of one cloud operation: GetSvcSettingReq, GetSvcSettingInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetSvcSettingReq : public FXObject {
public:
    GetSvcSettingReq() = default;

    std::optional<std::string> account;
};

class GetSvcSettingInput : public NDRequestBase {
public:
    GetSvcSettingInput() = default;

    std::shared_ptr<GetSvcSettingReq> getSvcSettingReq;
};

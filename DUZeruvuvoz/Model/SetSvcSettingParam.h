/*
 * Carries an account's service settings, in one record that the input points to.
 */
#pragma once
// The records of one cloud operation: SetSvcSettingReq, SetSvcSettingInput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class SetSvcSettingReq : public FXObject {
public:
    SetSvcSettingReq() = default;

    std::optional<std::string> account;
    // Each setting is an optional text, so absent, empty and set are three different states; a
    // bool would lose the first. The reply schema's getSvcSetting fields are texts too.
    std::optional<std::string> loginNotify;
    std::optional<std::string> loginNotify4G3;
    std::optional<std::string> closeTaTa;
    std::optional<std::string> shareNotify;

    std::string description() const override;
};

class SetSvcSettingInput : public NDRequestBase {
public:
    SetSvcSettingInput() = default;

    std::shared_ptr<SetSvcSettingReq> setSvcSettingReq;

    std::string description() const override;
};
